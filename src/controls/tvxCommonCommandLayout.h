#pragma once

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

// Where tvxCommonCommand puts its picture, caption and focus rectangle, kept
// apart from the widget so the arithmetic can be checked for any size.
// Rectangles are in pixels; a QRect here stands for the edges (left, top,
// left + width, top + height), the right and bottom edges lying outside.
namespace tvxCommonCommandLayout {

// Caption format bits, numbered as the system text-drawing flags they mirror.
enum TextFormatBits : unsigned {
    Center = 0x1,
    Right = 0x2,
    VCenter = 0x4,
    WordBreak = 0x10,
    SingleLine = 0x20,
    WordEllipsis = 0x40000,
};

// Multi-line captions wrap at words from the top; single-line ones are
// centred vertically and cut with an ellipsis. Alignment 1 is right, 2
// centre, anything else left.
unsigned textFormat(bool multiLine, int alignment);

// The access key: the character after the first lone "&" ("&&" shows an
// ampersand and is skipped); a null QChar when there is none.
QChar accessKey(const QString& caption);

// Gives the rectangle the caption takes when drawn into `available` (same
// top-left corner, the caption's own width and height).
using MeasureCaption = std::function<QRect(const QRect& available)>;

struct Layout
{
    QPoint picture;   // top-left corner of the picture
    QRect text;       // the caption's rectangle (empty: no caption drawn)
    QRect focus;      // the focus rectangle, should the button have the focus
};

// `pictureSize` is empty when the button has no picture. `measure` is only
// called for disposition 1 (caption above the picture).
Layout layout(const QRect& client, std::optional<QSizeF> pictureSize, int disposition, bool hasBorder,
              const MeasureCaption& measure);

} // namespace tvxCommonCommandLayout
