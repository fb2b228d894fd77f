#pragma once

#include <QPointF>
#include <QSize>

struct Envelope;
class EnvoloSettings;
class IPrinter;

// The printer's page for one envelope format: landscape, on the envelope's
// own paper size or, when the printer refuses it, on an A4 sheet with the
// envelope where it lies when fed into that printer. Every page that prints
// an envelope (one envelope, a series, the calibration page) is set up here,
// so the calibration of the printer and bin applies to each.
namespace EnvelopePage {

// Sets orientation and paper size on the printer and returns where the
// envelope's corner lies on the page, in millimetres: (0, 0) on the
// envelope's own size; on A4, shifted right, or down on printers that turn
// landscape pages by 270 degrees; then moved by the shift stored for the
// printer's current printer and bin (x to the right, y down, on the page as
// drawn). format must be a valid index.
QPointF prepare(IPrinter& printer, int format, int landscapeRotation, const EnvoloSettings& settings);

// The same, moved by the shift given in place of the stored one (the
// calibration page checks a shift before it is stored).
QPointF prepare(IPrinter& printer, int format, int landscapeRotation, const QPointF& shift);

// An envelope of any size in whole millimetres, lying in landscape (width
// the long side), set up as a format's: on its own size when the printer
// takes custom sizes that hold it, else on A4 where such an envelope lies
// when fed (297 - width to the right, or 210 - height down on printers that
// turn landscape pages by 270; never left of or above the sheet's corner),
// then moved by shift.
QPointF prepare(IPrinter& printer, const QSize& envelopeMm, int landscapeRotation, const QPointF& shift);

// The envelope's own page: its format's, or that of its size for the
// envelope of the user's own size. The envelope must have a size.
QPointF prepare(IPrinter& printer, const Envelope& envelope, int landscapeRotation, const QPointF& shift);

// The shift stored for the printer's current printer and bin; (0, 0) when
// none is, without a printer, or on a printer that writes a file.
QPointF storedShift(const IPrinter& printer, const EnvoloSettings& settings);

} // namespace EnvelopePage
