#pragma once

#include "core/Envelope.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include <optional>

class PageDescription;
class QScreen;

// The preview's sheet: its size, and the envelope drawn on it once, at the
// screen's real size.
namespace PreviewSheet {

// The sheet of a format in twips: the envelope lying in landscape, each side
// the whole part of its millimetres x 56.7. With no format (an index outside
// the table), an upright A4 sheet: 11907 x 16839.
QSize sizeTwips(int format);
// The sheet of an envelope of that size in millimetres, lying in landscape.
QSize sizeTwips(const QSize& envelopeMm);
// A page's paper in twips, each side the whole part of its millimetres x 56.7.
QSize sizeTwips(const QSizeF& paperMm);

// Pixels per real inch on the screen (device-independent pixels, as windows
// are measured); 96 when the screen does not say, or says something no
// screen is (under 30 or over 1000).
double physicalDpi(const QScreen* screen);

// What the sheet shows besides the blocks, in millimetres from its corner.
struct Marks
{
    // The envelope's window, outlined.
    std::optional<QRectF> window;
    // The printer's calibration: the sheet's outline moved by it shows where
    // the paper really takes the ink. (0, 0) draws none.
    QPointF shift;
};

// The sheet as an image of sizeTwips at pixelsPerTwip (device-independent
// pixels; the image itself has devicePixelRatio times as many): the system's
// window colour, the envelope's sender stamp and recipient drawn in the
// window-text colour as the printer's page lays them out on a sheet of that
// size (the recipient where its placement puts it), and the marks' outlines
// in thin broken lines (the window in blue, the ink's in red).
QImage draw(const Envelope& envelope, const QSize& sizeTwips, double pixelsPerTwip,
            double devicePixelRatio = 1.0, const Marks& marks = Marks());

// Any page as it is printed (a sheet of labels), drawn the same way.
QImage drawPage(const PageDescription& page, const QSize& sizeTwips, double pixelsPerTwip,
                double devicePixelRatio = 1.0);

// The outlines' colours.
inline constexpr QRgb WindowColor = 0xff0050c8;
inline constexpr QRgb InkColor = 0xffd00000;

} // namespace PreviewSheet
