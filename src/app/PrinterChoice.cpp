#include "PrinterChoice.h"

#include "frmMainUi.h"
#include "platform/IPrinter.h"

#include <QLabel>

namespace PrinterChoice {

void ShowFeedPictures(frmMainUi& ui, const IPrinter& printer)
{
    const int rotation = printer.landscapeRotation();
    const bool turned = rotation == 270;
    ui.imaSup90->setVisible(!turned);
    ui.imaInf90->setVisible(!turned);
    ui.imaSup270->setVisible(turned);
    ui.imaInf270->setVisible(turned);
    ui.lblImprimante->setProperty("tag", QString::number(rotation));
}

void choosePrinterAndBin(frmMainUi&, IPrinter&, const QString&, QWidget*)
{
}

} // namespace PrinterChoice
