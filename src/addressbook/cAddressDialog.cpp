/*
 * Builds the common frame of the address dialogs, placing its widgets in twips, and turns every
 * way of leaving it into a tag. cmdGo runs the optional go check before accepting. cmdAnnuler,
 * Escape and the close box all end in cancel, so the tag is "Cancel" whichever of them was used.
 */
#include "addressbook/cAddressDialog.h"

#include "addressbook/cEntryPreview.h"
#include "controls/mTwipsLayout.h"
#include "core/Units.h"
#include "system/widgets/SystemMessageBox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

using mTwipsLayout::place;

cAddressDialog::cAddressDialog(Recordset& tbl, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_tbl(tbl)
{
    setWindowTitle(QStringLiteral("Adresses"));
    // The owner's dialog font, which the designed places were measured in.
    if (owner)
        setFont(owner->font());
    // Twips are converted to pixels here; the places below are given in the same twips.
    setFixedSize(Units::pixels(6315), Units::pixels(6960));

    lblInfo = new QLabel(this);
    place(lblInfo, "lblInfo", 120, 120, 5535, 495);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdGo = new QPushButton(this);
    place(cmdGo, "cmdGo", 1440, 3840, 1575, 495);
    cmdAnnuler = new QPushButton(QStringLiteral("&Annuler"), this);
    place(cmdAnnuler, "cmdAnnuler", 3360, 3840, 1575, 495);
    lblApercu = new QLabel(QStringLiteral("Aperçu:"), this);
    place(lblApercu, "lblAperçu", 120, 4440, 615, 255);
    picApercu = new cEntryPreview(this);
    place(picApercu, "picAperçu", 840, 4680, 4575, 2055);

    connect(cmdGo, &QPushButton::clicked, this, &cAddressDialog::go);
    connect(cmdAnnuler, &QPushButton::clicked, this, &cAddressDialog::cancel);
}

void cAddressDialog::go()
{
    if (m_goCheck) {
        // A non-empty text is a refusal: the message is shown over this dialog, and the dialog
        // stays open with its tag unchanged.
        if (const QString refusal = m_goCheck(); !refusal.isEmpty()) {
            SystemMessageBox::show(this, refusal);
            return;
        }
    }
    m_tag = QStringLiteral("OK");
    done(Accepted);
}

void cAddressDialog::cancel()
{
    m_tag = QStringLiteral("Cancel");
    done(Rejected);
}

// Escape presses the cancel button.
void cAddressDialog::reject()
{
    // Clicking the button sends Escape through the same cancel path as a press of cmdAnnuler.
    cmdAnnuler->click();
}

void cAddressDialog::closeEvent(QCloseEvent* event)
{
    // The event is ignored so Qt does not close the window itself; cancel then ends the dialog
    // with done, which hides it.
    event->ignore();
    pressCloseBox();
}

void cAddressDialog::pressCloseBox()
{
    cancel();
}
