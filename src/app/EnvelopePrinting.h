#pragma once

#include <QString>

struct JobOutcome;
class EnvoloSettings;
class IEnvelopeState;
class IPrinter;
class QWidget;

// The print command: one landscape page with the sender stamp at the top left
// and the recipient block placed by its own size (or at the place chosen for
// it in the settings), on the envelope's paper size or, when the printer
// refuses it, on an A4 sheet shifted to where the envelope lies when fed into
// that printer, the whole moved by the printer's calibration. owner is the
// window that the command's messages and its save dialog (for a printer that
// writes a file) belong to. The save dialog opens in the folder last saved
// to, kept in the settings, and in the documents folder the first time.
namespace EnvelopePrinting {

// A recipient that runs out of the envelope's window is told first, and the
// user may print all the same or not.
void print(const IEnvelopeState& state, IPrinter& printer, EnvoloSettings& settings, QWidget* owner);

// Ends a page laid out on the printer: asks where to save it for a printer
// that writes a file, sends it, and tells the user when it did not arrive.
void finishPage(IPrinter& printer, EnvoloSettings& settings, QWidget* owner);

// What the user is told when a page did not reach its printer or file; empty
// for a page that did.
QString failureText(const JobOutcome& outcome);

} // namespace EnvelopePrinting
