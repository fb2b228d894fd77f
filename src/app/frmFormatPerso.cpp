/*
 * Asks for a custom envelope size in whole millimetres, using two spin boxes bounded by
 * CustomEnvelope::MinMm and MaxMm and an OK/Cancel row. ask() builds the window, runs it through
 * exec(), which goes by way of AnswerableDialog, and then reads the result with sizeMm(). accept()
 * keeps the window open while either box holds unacceptable text. The Largeur box takes the height
 * of the size and the Hauteur box its width, and sizeMm() passes them back in that order to
 * CustomEnvelope::size.
 */
#include "app/frmFormatPerso.h"

#include "controls/OkCancelButtons.h"
#include "core/CustomEnvelope.h"
#include "system/widgets/AnswerableDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

// QSpinBox clamps setValue to its range, so a stored side outside MinMm..MaxMm opens at the nearer
// bound.
QSpinBox* sideBox(const char* name, const char* label, int value, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setRange(CustomEnvelope::MinMm, CustomEnvelope::MaxMm);
    box->setSuffix(QStringLiteral(" mm"));
    box->setValue(value);
    box->setAccessibleName(QString::fromUtf8(label));
    return box;
}

} // namespace

frmFormatPerso::frmFormatPerso(const QSize& currentMm, QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmFormatPerso"));
    setWindowTitle(QStringLiteral("Format personnalisé"));
    // A C5 envelope until the user has given a size of their own.
    const QSize shown = currentMm.isEmpty() ? QSize(229, 162) : currentMm;
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Dimensions de l'enveloppe, de %1 à %2 mm de côté :")
                                .arg(CustomEnvelope::MinMm)
                                .arg(CustomEnvelope::MaxMm),
                            this);
    info->setObjectName(QStringLiteral("lblInfo"));
    layout->addWidget(info);
    // Short side first, as the format list writes sizes.
    txtLargeur = sideBox("txtLargeur", "Largeur", shown.height(), this);
    // With currentMm 229×162, Largeur shows 162 and Hauteur 229.
    txtHauteur = sideBox("txtHauteur", "Hauteur", shown.width(), this);
    auto* sides = new QFormLayout;
    sides->addRow(QStringLiteral("&Largeur :"), txtLargeur);
    sides->addRow(QStringLiteral("&Hauteur :"), txtHauteur);
    layout->addLayout(sides);

    const OkCancelButtons row = OkCancelButtons::make(this);
    cmdOK = row.ok;
    cmdAnnuler = row.cancel;
    layout->addWidget(row.box);
}

QSize frmFormatPerso::sizeMm() const
{
    // Text typed but not yet committed, with the focus still in the box, is taken into value()
    // first. A failing CustomEnvelope::size gives an empty QSize, which ask() turns into nullopt.
    txtLargeur->interpretText();
    txtHauteur->interpretText();
    return CustomEnvelope::size(txtLargeur->value(), txtHauteur->value()).value_or(QSize());
}

void frmFormatPerso::accept()
{
    // The boxes are checked in order, so the first bad side is the one reported and focused.
    // hasAcceptableInput is false for text outside the range or text that is not a number.
    for (const auto& [box, side] : {std::pair{txtLargeur, "La largeur"}, std::pair{txtHauteur, "La hauteur"}}) {
        if (box->hasAcceptableInput())
            continue;
        SystemMessageBox::show(this, QStringLiteral("%1 « %2 » ne convient pas : elle va de %3 à %4 mm, en "
                                                    "millimètres entiers.")
                                         .arg(QString::fromUtf8(side), box->cleanText().trimmed())
                                         .arg(CustomEnvelope::MinMm)
                                         .arg(CustomEnvelope::MaxMm));
        box->setFocus();
        box->selectAll();
        // Returning before QDialog::accept keeps the window open, with the bad side selected for
        // retyping.
        return;
    }
    QDialog::accept();
}

int frmFormatPerso::exec()
{
    return AnswerableDialog::exec(*this, Shown{windowTitle(), sizeMm()});
}

std::optional<QSize> frmFormatPerso::ask(const QSize& currentMm, QWidget* owner)
{
    frmFormatPerso dialog(currentMm, owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QSize size = dialog.sizeMm();
    if (size.isEmpty())
        return std::nullopt;
    return size;
}
