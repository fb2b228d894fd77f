/*
 * Builds and runs the dialog that chooses where the recipient block is printed. It has three radio
 * buttons for the placement modes, a note on the chosen format's window, and two millimetre boxes
 * that are enabled only for a free place. The constructor builds the parts, then sets the boxes'
 * enabled state. placement() reads the controls back. exec passes a description of what is shown
 * to AnswerableDialog. choose ties these together and saves only an accepted, changed placement,
 * reporting any save error.
 */
#include "app/frmPosition.h"

#include "app/cMillimetreBox.h"
#include "controls/OkCancelButtons.h"
#include "core/DialogFont.h"
#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvelopeWindow.h"
#include "core/EnvoloSettings.h"
#include "system/widgets/AnswerableDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Whole millimetres in French number form, rounded, so 12.6 gives "13".
QString millimetres(double mm)
{
    return QLocale(QLocale::French, QLocale::France).toString(mm, 'f', 0);
}

} // namespace

frmPosition::frmPosition(const RecipientPlacement& placement, int format, QWidget* owner) : QDialog(owner)
{
    buildParts(placement, format);
    enableFreePosition();
}

QString frmPosition::windowText(int format)
{
    // The custom format is tested before isValid, so it gets its own text whatever isValid says of
    // its index.
    if (format == CustomEnvelope::Index)
        return QStringLiteral("Le format personnalisé n'a pas de fenêtre standard : l'adresse y est placée "
                              "automatiquement.");
    if (!EnvelopeFormats::isValid(format))
        return QStringLiteral("Aucun format d'enveloppe n'est choisi.");
    const auto window = EnvelopeWindow::rect(format);
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    // The format's name is the first word of its list text.
    const QString name = EnvelopeFormats::listText(format).section(QLatin1Char(' '), 0, 0);
    if (!window)
        return QStringLiteral("Le format %1 n'a pas de fenêtre standard : l'adresse y est placée automatiquement.")
            .arg(name);
    // Distances run from the right and bottom edges, so they are the envelope size minus the
    // window's far edges; for example, widthMm 220 with the window's right() at 200 gives "20".
    return QStringLiteral("Fenêtre du format %1 : %2 × %3 mm, à %4 mm du bord droit et %5 mm du bord bas. "
                          "L'adresse s'y place à %6 mm de ses bords.")
        .arg(name, millimetres(window->width()), millimetres(window->height()),
             millimetres(f.widthMm - window->right()), millimetres(f.heightMm - window->bottom()),
             millimetres(EnvelopeWindow::MarginMm));
}

void frmPosition::buildParts(const RecipientPlacement& placement, int format)
{
    setObjectName(QStringLiteral("frmPosition"));
    setWindowTitle(QStringLiteral("Position du destinataire"));
    setFont(DialogFont::plain());
    setMinimumWidth(400);

    const QString captions[3] = {QStringLiteral("&Automatique"), QStringLiteral("Enveloppe à &fenêtre"),
                                 QStringLiteral("Position &libre")};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 3; ++i) {
        optPosition[i] = new QRadioButton(captions[i], this);
        optPosition[i]->setObjectName(QStringLiteral("optPosition(%1)").arg(i));
        // setChecked below fires toggled before the millimetre boxes exist, which is why
        // enableFreePosition checks for null.
        connect(optPosition[i], &QRadioButton::toggled, this, &frmPosition::enableFreePosition);
        layout->addWidget(optPosition[i]);
        // The window note sits right under the second button, indented so it reads as that
        // button's note.
        if (i == 1) {
            lblFenetre = new QLabel(windowText(format), this);
            lblFenetre->setObjectName(QStringLiteral("lblFenêtre"));
            lblFenetre->setWordWrap(true);
            lblFenetre->setContentsMargins(20, 0, 0, 4);
            layout->addWidget(lblFenetre);
        }
    }
    // placement.mode indexes the array directly, so it must be 0, 1 or 2, in button order.
    optPosition[placement.mode]->setChecked(true);

    // A free place lies on the envelope chosen.
    double maxX = EnvoloSettings::MaxFreeMm, maxY = EnvoloSettings::MaxFreeMm;
    // A free place is bounded by the chosen envelope's size; with no valid table format, such as
    // the custom one, MaxFreeMm bounds both axes.
    if (EnvelopeFormats::isValid(format)) {
        maxX = EnvelopeFormats::Table.at(format).widthMm;
        maxY = EnvelopeFormats::Table.at(format).heightMm;
    }
    txtPositionX = new cMillimetreBox(0, maxX, this);
    txtPositionX->setObjectName(QStringLiteral("txtPositionX"));
    txtPositionX->setValue(placement.freeMm.x());
    txtPositionY = new cMillimetreBox(0, maxY, this);
    txtPositionY->setObjectName(QStringLiteral("txtPositionY"));
    txtPositionY->setValue(placement.freeMm.y());
    auto* free = new QFormLayout;
    free->setContentsMargins(20, 0, 0, 0);
    free->addRow(QStringLiteral("Depuis le bord &gauche :"), txtPositionX);
    free->addRow(QStringLiteral("Depuis le bord &haut :"), txtPositionY);
    layout->addLayout(free);

    const OkCancelButtons row = OkCancelButtons::make(this);
    cmdOK = row.ok;
    cmdAnnuler = row.cancel;
    layout->addWidget(row.box);
}

void frmPosition::enableFreePosition()
{
    // This guard covers calls made while buildParts is still running; the constructor calls this
    // again once the boxes are in place.
    if (!txtPositionX)
        return;
    // Indexing by RecipientPlacement::Free relies on the Mode values following the button order,
    // as placement() also assumes when it casts i.
    const bool free = optPosition[RecipientPlacement::Free]->isChecked();
    txtPositionX->setEnabled(free);
    txtPositionY->setEnabled(free);
}

RecipientPlacement frmPosition::placement() const
{
    RecipientPlacement p;
    // If no button is checked, the mode keeps the default of a RecipientPlacement.
    for (int i = 0; i < 3; ++i)
        if (optPosition[i]->isChecked())
            p.mode = static_cast<RecipientPlacement::Mode>(i);
    txtPositionX->interpretText();
    txtPositionY->interpretText();
    p.freeMm = QPointF(txtPositionX->value(), txtPositionY->value());
    return p;
}

int frmPosition::exec()
{
    // AnswerableDialog receives the title, the placement as the controls stand now and the window
    // note.
    return AnswerableDialog::exec(*this, Shown{windowTitle(), placement(), lblFenetre->text()});
}

void frmPosition::choose(int format, EnvoloSettings& settings, QWidget* owner)
{
    const RecipientPlacement current = settings.recipientPlacement();
    frmPosition dialog(current, format, owner);
    // On cancel the settings are left untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const RecipientPlacement chosen = dialog.placement();
    // An unchanged placement is not written, so no save can fail and no message is shown.
    if (chosen == current)
        return;
    if (const auto error = settings.setRecipientPlacement(chosen); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(owner, settings.placementNotSavedMessage(error));
}
