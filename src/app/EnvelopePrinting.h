#pragma once

struct frmMainUi;
class IPrinter;
class QWidget;

// The print command: one landscape page with the sender stamp at the top left
// and the recipient block placed by its own size, on the envelope's paper
// size or, when the printer refuses it, on an A4 sheet shifted to where the
// envelope lies when fed into that printer.
namespace EnvelopePrinting {

void print(frmMainUi& ui, IPrinter& printer, QWidget* owner);

} // namespace EnvelopePrinting
