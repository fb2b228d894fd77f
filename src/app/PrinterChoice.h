#pragma once

struct frmMainUi;
class IPrinter;

// The printer shown in the main window and how envelopes go into it.
namespace PrinterChoice {

// Asks the current printer how it turns a page to landscape, keeps the answer
// in lblImprimante's "tag" property and shows the matching pair of feeding pictures.
void ShowFeedPictures(frmMainUi& ui, const IPrinter& printer);

} // namespace PrinterChoice
