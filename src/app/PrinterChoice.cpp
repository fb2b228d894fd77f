#include "app/PrinterChoice.h"

#include "core/EnvoloSettings.h"
#include "core/Envelope.h"
#include "dialogs/frmMsgBox.h"
#include "platform/IPrinter.h"
#include "platform/PrinterService.h"
#include "platform/widgets/cPrintDlg.h"
#include "system/widgets/SystemMessageBox.h"

namespace PrinterChoice {

bool choosePrinterAndBin(Envelope& envelope, IPrinter& printer, const PrinterService& printers,
                         EnvoloSettings& settings, QWidget* owner)
{
    const frmMsgBox::Reply answer = frmMsgBox::ask(
        owner, frmMsgBox::Icon::Information, frmMsgBox::Buttons::OkCancel,
        QStringLiteral("Dans la fenêtre qui va suivre, choisissez l'imprimante et le bac d'alimentation à utiliser."));
    // Only "Annuler" stops here; closing the box by its title bar goes on.
    if (answer == frmMsgBox::Reply::Cancel)
        return false;

    // A new dialog object opens on the system's default printer.
    cPrintDlg dialog(printers);
    if (!dialog.ShowSetup())
        return false;

    // A printer that is not in the program's list (installed since it
    // started) leaves the current printer as it is; the bin still applies.
    // A printer found on the network joins the list once the dialog has had
    // its queue made.
    const QString chosen = dialog.PrinterName();
    if (printers.madeQueueFor(chosen))
        printer.addPrinter(printing::PrinterEntry{chosen, printers.discovered(chosen).deviceUri});
    for (const auto& entry : printer.printers()) {
        if (entry.deviceName == chosen) {
            printer.setCurrent(entry.deviceName);
            break;
        }
    }
    printer.setPaperBin(dialog.DefaultSource());

    envelope.printer = printer.deviceName();
    int bin = 0;
    envelope.paperBin = printer.paperBin(bin) ? std::optional<int>(bin) : std::nullopt;
    envelope.landscapeRotation = printer.landscapeRotation();

    const QString tag = envelope.paperBin ? QString::number(*envelope.paperBin) : QString();
    if (const auto error = settings.setPrinterAndBin(envelope.printer, tag); error != EnvoloSettings::Error::None)
        SystemMessageBox::show(owner, settings.printerNotSavedMessage(error));
    return true;
}

} // namespace PrinterChoice
