#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

class QPainter;

// Drawing as the Windows API's graphics functions do it, over a QPainter:
// what owner-drawn controls draw their rows with and measure their text by.
// Rectangles are in pixels and hold their left and top edges but not their
// right and bottom ones; colours are RGB values (0x00BBGGRR).
namespace gdi {

using Color = std::uint32_t;

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Where drawing goes, and the state the functions below read and change: the
// text colour, the background mode and the font. A context without a painter
// measures but draws nothing (the screen's context, for one).
class DeviceContext
{
public:
    DeviceContext(QPainter* painter, const QFont& font) : font(font), m_painter(painter) {}
    // The screen's context with its default font (GetDC of no window).
    static DeviceContext screen();

    QPainter* painter() const { return m_painter; }

    Color textColor = 0;
    int backgroundMode = 2; // Opaque
    Color backgroundColor = 0xFFFFFF;
    QFont font;

private:
    QPainter* m_painter;
};

// Background modes (SetBkMode).
inline constexpr int Transparent = 1;
inline constexpr int Opaque = 2;
inline constexpr int NewTransparent = 3; // transparent, as the later systems name it

Color SetTextColor(DeviceContext& dc, Color color);
int SetBkMode(DeviceContext& dc, int mode);

// Fonts by handle (HFONT), as messages carry them: the same handle for the
// same font, kept for the program's run; 0 is no font.
using Font = std::uint32_t;
Font fontHandle(const QFont& font);
std::optional<QFont> fontOf(Font handle);

// Brushes: a handle to a solid colour, 0 for none. A brush lives until it
// is deleted.
using Brush = std::uint32_t;
Brush CreateSolidBrush(Color color);
bool DeleteObject(Brush brush);
std::optional<Color> brushColor(Brush brush);
bool FillRect(DeviceContext& dc, const Rect& rect, Brush brush);

// A dotted frame just inside the rectangle, in the context's text colour
// (set for the row it marks, so it shows on the row's background).
bool DrawFocusRect(DeviceContext& dc, const Rect& rect);

// Edges (BDR_*) and the sides they go on (BF_*).
inline constexpr unsigned RaisedOuter = 0x1;
inline constexpr unsigned SunkenOuter = 0x2;
inline constexpr unsigned RaisedInner = 0x4;
inline constexpr unsigned SunkenInner = 0x8;
inline constexpr unsigned SideLeft = 0x1;
inline constexpr unsigned SideTop = 0x2;
inline constexpr unsigned SideRight = 0x4;
inline constexpr unsigned SideBottom = 0x8;
inline constexpr unsigned SideAdjust = 0x2000; // the rectangle shrinks by the edge drawn
// A 3-D edge on the sides named, each side one pixel of the outer edge then
// one of the inner, in the system's 3-D colours: a sunken outer edge is the
// button shadow at the top and left and the highlight at the bottom and
// right, a sunken inner one the dark shadow and the 3-D light.
bool DrawEdge(DeviceContext& dc, Rect& rect, unsigned edge, unsigned sides);

// Text formats (DT_*).
inline constexpr unsigned Left = 0x0;
inline constexpr unsigned Center = 0x1;
inline constexpr unsigned Right = 0x2;
inline constexpr unsigned VCenter = 0x4;   // with SingleLine only
inline constexpr unsigned Bottom = 0x8;    // with SingleLine only
inline constexpr unsigned SingleLine = 0x20;
inline constexpr unsigned NoClip = 0x100;
inline constexpr unsigned CalcRect = 0x400; // measure only: the rectangle's right and bottom are set
inline constexpr unsigned NoPrefix = 0x800;
// Draws text into the rectangle in the context's font and text colour,
// clipped to the rectangle unless NoClip, on a background of the context's
// background colour when its mode is Opaque. Lines break at line breaks
// only. Without NoPrefix "&x" underlines x and "&&" is one "&". Returns the
// text's height; 0 when nothing can be measured.
int DrawText(DeviceContext& dc, const QString& text, Rect& rect, unsigned format);

} // namespace gdi
