#pragma once

#include <QString>

struct frmMainUi;
class IPrinter;
class QWidget;

// The printer shown in the main window and how envelopes go into it.
namespace PrinterChoice {

// Asks the current printer how it turns a page to landscape, keeps the answer
// in lblImprimante's "tag" property and shows the matching pair of feeding pictures.
void ShowFeedPictures(frmMainUi& ui, const IPrinter& printer);

// The "Changer d'imprimante ou de bac d'alimentation" command: explains, lets
// the user pick printer and bin, shows and remembers them at once.
void choosePrinterAndBin(frmMainUi& ui, IPrinter& printer, const QString& programFolder, QWidget* owner);

} // namespace PrinterChoice
