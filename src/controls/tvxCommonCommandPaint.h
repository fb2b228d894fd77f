#pragma once

#include <QColor>
#include <QFontMetrics>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class StdPicture;

// The drawing steps of tvxCommonCommand, in the classic look of a Windows
// push button. All coordinates are device-independent pixels.
namespace tvxCommonCommandPaint {

// A raised button edge over the whole rectangle, its inside filled with the
// button face: a highlight line top and left, a shadow line then a darker
// one bottom and right.
void drawRaisedFrame(QPainter& p, const QRect& r, const QPalette& palette);

// A picture at its natural size; a disabled one is drawn embossed, as a
// silhouette of its non-white pixels in the highlight colour shifted by one
// pixel, then in the shadow colour.
void drawPicture(QPainter& p, const QPoint& at, const StdPicture& picture, bool enabled, const QPalette& palette);

// The caption in `r` with the given text format; "&x" underlines x.
void drawCaption(QPainter& p, const QRect& r, unsigned format, const QString& caption, const QColor& color);

// The rectangle the caption takes when drawn into `available` with that format.
QRect measureCaption(const QFontMetrics& fm, const QRect& available, unsigned format, const QString& caption);

// A dotted one-pixel frame along the inside of `r`, every other pixel set.
void drawFocusRect(QPainter& p, const QRect& r, const QColor& color);

} // namespace tvxCommonCommandPaint
