#pragma once

struct frmMainUi;
class IPrinter;
class QWidget;

// The print command: one landscape page with the sender stamp at the top left
// and the recipient block placed by its own size.
namespace EnvelopePrinting {

void print(frmMainUi& ui, IPrinter& printer, QWidget* owner);

} // namespace EnvelopePrinting
