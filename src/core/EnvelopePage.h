#pragma once

#include <QPointF>

class IPrinter;

// The printer's page for one envelope format: landscape, on the envelope's
// own paper size or, when the printer refuses it, on an A4 sheet with the
// envelope where it lies when fed into that printer. Every page that prints
// an envelope (one envelope, a series) is set up here.
namespace EnvelopePage {

// Sets orientation and paper size on the printer and returns where the
// envelope's corner lies on the page, in millimetres: (0, 0) on the
// envelope's own size; on A4, shifted right, or down on printers that turn
// landscape pages by 270 degrees. format must be a valid index.
QPointF prepare(IPrinter& printer, int format, int landscapeRotation);

} // namespace EnvelopePage
