#pragma once

#include <QString>

#include <functional>

struct JobOutcome;
class EnvoloSettings;
struct Envelope;
class IPrinter;
class QWidget;

// The print command: one landscape page with the sender stamp at the top left
// and the recipient block placed by its own size (or at the place chosen for
// it), on the envelope's paper size or, when the printer
// refuses it, on an A4 sheet shifted to where the envelope lies when fed into
// that printer, the whole moved by the printer's calibration. owner is the
// window that the command's messages and its save dialog (for a printer that
// writes a file) belong to. The save dialog opens in the folder last saved
// to, kept in the settings, and in the documents folder the first time.
namespace EnvelopePrinting {

// Hears, while owner lives, what to tell of a page that arrived: a line that
// takes nothing away from the window, unlike a failure's message box.
using Told = std::function<void(const QString& text)>;

// A recipient that runs out of the envelope's window is told first, and the
// user may print all the same or not. The job is named after the envelope.
void print(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, QWidget* owner,
           const Told& told = {});

// Ends a page laid out on the printer: asks where to save it for a printer
// that writes a file, sends it, and tells the user when it did not arrive,
// and told when it did.
void finishPage(IPrinter& printer, EnvoloSettings& settings, QWidget* owner, const Told& told = {});

// The name a print queue lists the envelope's job by: "Enveloppe – " and
// the recipient's first line, or "Enveloppe" alone without a recipient.
QString jobTitle(const QString& recipient);

// What the user is told when a page reached its printer or file.
QString sentText(const JobOutcome& outcome);

// What the user is told when a page did not reach its printer or file; empty
// for a page that did.
QString failureText(const JobOutcome& outcome);

} // namespace EnvelopePrinting
