#pragma once

class EnvoloSettings;
struct Envelope;
class IPrinter;
class PrinterService;
class QWidget;

// The printer shown in the main window and how envelopes go into it.
namespace PrinterChoice {

// The "Changer d'imprimante ou de bac d'alimentation" command: explains, lets
// the user pick printer and bin, puts them in the envelope and remembers
// them at once. False when the user stopped and nothing changed.
bool choosePrinterAndBin(Envelope& envelope, IPrinter& printer, const PrinterService& printers,
                         EnvoloSettings& settings, QWidget* owner);

} // namespace PrinterChoice
