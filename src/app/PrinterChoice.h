#pragma once

class EnvoloSettings;
class IEnvelopeState;
class IPrinter;
class PrinterService;
class QWidget;

// The printer shown in the main window and how envelopes go into it.
namespace PrinterChoice {

// The "Changer d'imprimante ou de bac d'alimentation" command: explains, lets
// the user pick printer and bin, shows and remembers them at once.
void choosePrinterAndBin(IEnvelopeState& state, IPrinter& printer, const PrinterService& printers,
                         EnvoloSettings& settings, QWidget* owner);

} // namespace PrinterChoice
