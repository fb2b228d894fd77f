#pragma once

#include <QPointF>
#include <QString>

class EnvoloSettings;
struct Envelope;
class IPrinter;
class QWidget;

// The "Calage de l'imprimante..." command: prints the calibration page of
// the current printer, bin and envelope format with the shift stored for
// them, then lets the user set the shift (frmCalage), reprinting the page to
// check it, and stores it for that printer and bin.
namespace PrinterCalibration {

void calibrate(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, QWidget* owner);

// Why the command does not apply to a printer, in French: a printer that
// writes a file (the PDF printer) has no feed to be off. Empty when it applies.
QString unavailableReason(bool printsToFile);

// The page's heading: the printer, its bin and the format, in French.
QString heading(const IPrinter& printer, int format);

// Prints the calibration page of the format with that shift on the current
// printer and bin.
void printPage(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, const QPointF& shift,
               QWidget* owner);

} // namespace PrinterCalibration
