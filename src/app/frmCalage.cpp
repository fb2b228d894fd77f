/*
 * Builds the calibration dialog around two millimetre boxes whose values make up the shift. Each
 * change redraws the picture from CalibrationPage::render, using the format, placement and heading
 * kept from construction. Réimprimer passes the current shift to the reprint callback. exec hands
 * the dialog to AnswerableDialog together with the title, heading and shift it shows.
 */
#include "app/frmCalage.h"

#include "app/cMillimetreBox.h"
#include "app/cPagePicture.h"
#include "controls/OkCancelButtons.h"
#include "core/CalibrationPage.h"
#include "core/DialogFont.h"
#include "core/EnvoloSettings.h"
#include "system/widgets/AnswerableDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmCalage::frmCalage(const QString& heading, int format, const RecipientPlacement& placement, const QPointF& shift,
                     std::function<void(const QPointF&)> reprint, QWidget* owner)
    : QDialog(owner), m_heading(heading), m_format(format), m_placement(placement), m_reprint(std::move(reprint))
{
    buildParts(shift);
    // The initial values are set before the valueChanged connections, so the first picture is
    // drawn here.
    showShift();
}

void frmCalage::buildParts(const QPointF& initial)
{
    setObjectName(QStringLiteral("frmCalage"));
    setWindowTitle(QStringLiteral("Calage de l'imprimante"));
    setFont(DialogFont::plain());

    lblImprimante = new QLabel(m_heading, this);
    lblImprimante->setObjectName(QStringLiteral("lblImprimante"));
    lblImprimante->setWordWrap(true);
    lblExplication = new QLabel(
        QStringLiteral("Sur la page de calage imprimée, lisez sur les règles de chaque croix le nombre qui tombe là "
                       "où la croix devrait être, et saisissez-le ci-dessous (vers la droite et vers le bas : "
                       "positif). « Réimprimer » imprime la page avec ces décalages : chaque croix doit alors "
                       "tomber à sa place."),
        this);
    lblExplication->setObjectName(QStringLiteral("lblExplication"));
    lblExplication->setWordWrap(true);

    picCalage = new cPagePicture(this);
    picCalage->setObjectName(QStringLiteral("picCalage"));
    picCalage->setMinimumSize(600, 300);

    // Both boxes share the same range, MaxShiftMm in either direction.
    const double reach = EnvoloSettings::MaxShiftMm;
    txtDecalageX = new cMillimetreBox(-reach, reach, this);
    txtDecalageX->setObjectName(QStringLiteral("txtDécalageX"));
    txtDecalageX->setValue(initial.x());
    txtDecalageY = new cMillimetreBox(-reach, reach, this);
    txtDecalageY->setObjectName(QStringLiteral("txtDécalageY"));
    txtDecalageY->setValue(initial.y());
    for (cMillimetreBox* box : {txtDecalageX, txtDecalageY})
        connect(box, &QDoubleSpinBox::valueChanged, this, &frmCalage::showShift);

    cmdReimprimer = new QPushButton(QStringLiteral("&Réimprimer"), this);
    cmdReimprimer->setObjectName(QStringLiteral("cmdRéimprimer"));
    cmdReimprimer->setAutoDefault(false);
    // An empty reprint callback leaves the button doing nothing.
    connect(cmdReimprimer, &QPushButton::clicked, this, [this] {
        if (m_reprint)
            m_reprint(shift());
    });
    const OkCancelButtons row = OkCancelButtons::make(this);
    auto* buttons = row.box;
    // Réimprimer joins OK and Annuler in the same button box, in the action role.
    buttons->addButton(cmdReimprimer, QDialogButtonBox::ActionRole);
    cmdOK = row.ok;
    cmdAnnuler = row.cancel;

    auto* shifts = new QFormLayout;
    shifts->addRow(QStringLiteral("Décalage vers la &droite :"), txtDecalageX);
    shifts->addRow(QStringLiteral("Décalage vers le &bas :"), txtDecalageY);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblImprimante);
    layout->addWidget(picCalage, 1);
    layout->addWidget(lblExplication);
    layout->addLayout(shifts);
    layout->addWidget(buttons);
}

QPointF frmCalage::shift() const
{
    // What is being typed counts too, as the button that reads it is pressed.
    txtDecalageX->interpretText();
    // interpretText runs the validation and the half-millimetre rounding of valueFromText before
    // value is read.
    txtDecalageY->interpretText();
    return QPointF(txtDecalageX->value(), txtDecalageY->value());
}

void frmCalage::showShift()
{
    // The picture is rebuilt whole from the current shift at each change of either box.
    picCalage->setPage(CalibrationPage::render(m_format, shift(), m_placement, m_heading));
}

int frmCalage::exec()
{
    // The shift given is the one the boxes hold when exec is called.
    return AnswerableDialog::exec(*this, Shown{windowTitle(), m_heading, shift()});
}
