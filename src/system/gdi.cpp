/*
 * Draws in the manner of Windows GDI over a QPainter, keeping brush and font handle tables in
 * function-local statics that last for the program's run. Brush handles come from an increasing
 * counter, and fonts are interned by QFont::key, so an equal font always gets the same handle. The
 * drawing calls read the DeviceContext's text colour, background mode and font. When the context
 * has no painter they only measure. DrawEdge builds each bevel from ring(), which paints one pixel
 * per side and shrinks a working rectangle. DrawText strips access-key marks through
 * withoutPrefixes before laying out its lines.
 */
#include "system/gdi.h"

#include "system/systemColors.h"

#include <QColor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <map>

namespace {

struct Brushes
{
    std::map<gdi::Brush, gdi::Color> colors;
    // This is the last handle given out. Handles start at 1, so 0 never names a brush, and a
    // deleted handle is never handed out again.
    gdi::Brush last = 0;
};

Brushes& brushes()
{
    static Brushes b;
    return b;
}

struct Fonts
{
    std::map<QString, gdi::Font> byKey;
    std::map<gdi::Font, QFont> fonts;
};

Fonts& fonts()
{
    static Fonts f;
    return f;
}

QColor qcolor(gdi::Color color)
{
    return QColor::fromRgb(systemColors::toArgb(color));
}

gdi::Color system(int index)
{
    // An index systemColors doesn't know comes out as 0, which is black.
    return systemColors::color(index).value_or(0);
}

// A line of text with its access-key marks taken out, and where the marked
// character stands (-1 for none).
struct Prefixed
{
    QString text;
    int underlined = -1;
};

Prefixed withoutPrefixes(const QString& line)
{
    Prefixed p;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A trailing '&' has nothing after it and stays as text. For "&&" the second '&' is kept
        // and nothing is marked. Otherwise the marked character's index in the output is recorded:
        // "Sa&ve" becomes "Save" with underlined 2. With several marks the last one wins.
        if (line[i] == u'&' && i + 1 < line.size()) {
            ++i;
            if (line[i] != u'&')
                p.underlined = int(p.text.size());
        }
        p.text += line[i];
    }
    return p;
}

void sideLine(QPainter& p, const gdi::Rect& r, unsigned side, gdi::Color color)
{
    // One pixel along the side, inside the rectangle.
    switch (side) {
    case gdi::SideLeft:
        p.fillRect(r.left, r.top, 1, r.height(), qcolor(color));
        break;
    case gdi::SideTop:
        p.fillRect(r.left, r.top, r.width(), 1, qcolor(color));
        break;
    case gdi::SideRight:
        // Right and bottom are exclusive, so the last pixel inside is right - 1 (and bottom - 1
        // below).
        p.fillRect(r.right - 1, r.top, 1, r.height(), qcolor(color));
        break;
    case gdi::SideBottom:
        p.fillRect(r.left, r.bottom - 1, r.width(), 1, qcolor(color));
        break;
    }
}

// One ring of an edge: the top-left colour on the left and top sides, the
// bottom-right colour on the others; the rectangle shrinks on each side drawn.
void ring(QPainter* p, gdi::Rect& r, unsigned sides, gdi::Color topLeft, gdi::Color bottomRight)
{
    // Every side is drawn from the same rectangle, and right and bottom come last, so the
    // top-right and bottom-left corner pixels end in the bottom-right colour.
    for (unsigned side : {gdi::SideLeft, gdi::SideTop, gdi::SideRight, gdi::SideBottom}) {
        if (!(sides & side))
            continue;
        const bool lowerSide = side == gdi::SideRight || side == gdi::SideBottom;
        // Without a painter or with a collapsed rectangle nothing is painted, but the shrink below
        // still happens, so a measuring context gets the same adjusted rectangle.
        if (p && r.width() > 0 && r.height() > 0)
            sideLine(*p, r, side, lowerSide ? bottomRight : topLeft);
    }
    if (sides & gdi::SideLeft)
        ++r.left;
    if (sides & gdi::SideTop)
        ++r.top;
    if (sides & gdi::SideRight)
        --r.right;
    if (sides & gdi::SideBottom)
        --r.bottom;
}

} // namespace

namespace gdi {

DeviceContext DeviceContext::screen()
{
    return DeviceContext(nullptr, QGuiApplication::font());
}

Color SetTextColor(DeviceContext& dc, Color color)
{
    const Color previous = dc.textColor;
    // Only the low 24 bits are kept. The previous colour is returned so the caller can restore it.
    dc.textColor = color & 0xFFFFFF;
    return previous;
}

int SetBkMode(DeviceContext& dc, int mode)
{
    // An unknown mode leaves the context unchanged and returns 0.
    if (mode != Transparent && mode != Opaque && mode != NewTransparent)
        return 0;
    const int previous = dc.backgroundMode;
    dc.backgroundMode = mode;
    return previous;
}

Font fontHandle(const QFont& font)
{
    Fonts& f = fonts();
    const QString key = font.key();
    if (const auto it = f.byKey.find(key); it != f.byKey.end())
        return it->second;
    // Handles count from 1 in order of first use, so the third distinct font gets 3. Entries are
    // never removed, so size() + 1 is always unused.
    const Font handle = Font(f.fonts.size() + 1);
    f.byKey[key] = handle;
    f.fonts[handle] = font;
    return handle;
}

std::optional<QFont> fontOf(Font handle)
{
    const auto& all = fonts().fonts;
    const auto it = all.find(handle);
    return it == all.end() ? std::nullopt : std::optional<QFont>(it->second);
}

Brush CreateSolidBrush(Color color)
{
    Brushes& b = brushes();
    const Brush brush = ++b.last;
    b.colors[brush] = color & 0xFFFFFF;
    return brush;
}

bool DeleteObject(Brush brush)
{
    // This is true only for a live handle. Deleting twice, or deleting 0, returns false.
    return brushes().colors.erase(brush) > 0;
}

std::optional<Color> brushColor(Brush brush)
{
    const auto& colors = brushes().colors;
    const auto it = colors.find(brush);
    return it == colors.end() ? std::nullopt : std::optional<Color>(it->second);
}

bool FillRect(DeviceContext& dc, const Rect& rect, Brush brush)
{
    const auto color = brushColor(brush);
    // An unknown or deleted brush fails. With no painter or an empty rectangle the call still
    // succeeds and draws nothing.
    if (!color)
        return false;
    if (dc.painter() && rect.width() > 0 && rect.height() > 0)
        dc.painter()->fillRect(rect.left, rect.top, rect.width(), rect.height(), qcolor(*color));
    return true;
}

bool DrawFocusRect(DeviceContext& dc, const Rect& rect)
{
    QPainter* p = dc.painter();
    // No painter is a failure. An empty rectangle with a painter succeeds with nothing drawn.
    if (!p || rect.width() <= 0 || rect.height() <= 0)
        return p != nullptr;
    const QColor dot = qcolor(dc.textColor);
    // Every other pixel along the frame, starting at the corner.
    for (int x = rect.left; x < rect.right; x += 2) {
        p->fillRect(x, rect.top, 1, 1, dot);
        // For left 0 and right 5 the dots fall at x 0, 2 and 4. The guard keeps a one-pixel-high
        // frame from dotting its single row twice.
        if (rect.bottom - 1 > rect.top)
            p->fillRect(x, rect.bottom - 1, 1, 1, dot);
    }
    // Rows start at top + 2 because the top row already holds the corner. They stop before bottom
    // - 1, which the bottom row covers: for top 0 and bottom 4 only y 2 is added.
    for (int y = rect.top + 2; y < rect.bottom - 1; y += 2) {
        p->fillRect(rect.left, y, 1, 1, dot);
        if (rect.right - 1 > rect.left)
            p->fillRect(rect.right - 1, y, 1, 1, dot);
    }
    return true;
}

bool DrawEdge(DeviceContext& dc, Rect& rect, unsigned edge, unsigned sides)
{
    // Work is done on a copy, so the caller's rectangle changes only with SideAdjust.
    Rect r = rect;
    QPainter* p = dc.painter();
    // The outer ring first, then the inner one inside it.
    if (edge & RaisedOuter)
        ring(p, r, sides, system(systemColors::Light3D), system(systemColors::DarkShadow3D));
    else if (edge & SunkenOuter)
        ring(p, r, sides, system(systemColors::ButtonShadow), system(systemColors::ButtonHighlight));
    // For both the outer and the inner ring, raised wins when both bits are set. Each ring moves r
    // in one pixel on every chosen side, so outer plus inner with SideAdjust shrinks rect by 2 per
    // side.
    if (edge & RaisedInner)
        ring(p, r, sides, system(systemColors::ButtonHighlight), system(systemColors::ButtonShadow));
    else if (edge & SunkenInner)
        ring(p, r, sides, system(systemColors::DarkShadow3D), system(systemColors::Light3D));
    if (sides & SideAdjust)
        rect = r;
    return true;
}

int DrawText(DeviceContext& dc, const QString& text, Rect& rect, unsigned format)
{
    const QFontMetrics fm(dc.font);
    const bool single = format & SingleLine;
    QStringList lines;
    // \r\n is replaced before a lone \r or \n, so a Windows line break counts as one space or one
    // break, not two.
    if (single)
        lines << QString(text).replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
    else
        lines = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n').split(u'\n');

    QList<Prefixed> shown;
    for (const QString& line : lines)
        shown << ((format & NoPrefix) ? Prefixed{line, -1} : withoutPrefixes(line));
    const int lineHeight = fm.height();
    // Three lines at 16 pixels give 48. Empty text still counts as one line, since split yields
    // one empty string.
    const int height = lineHeight * int(shown.size());
    if (format & CalcRect) {
        int widest = 0;
        for (const Prefixed& line : shown)
            widest = std::max(widest, fm.horizontalAdvance(line.text));
        // Only right and bottom move. Nothing is drawn, even with a painter.
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    QPainter* p = dc.painter();
    if (!p)
        return height;
    int top = rect.top;
    // Only single-line text is placed vertically; multi-line text starts at rect.top. A
    // 30-pixel-high rectangle with 16-pixel lines and VCenter puts the top at 7.
    if (single && (format & VCenter))
        top = rect.top + (rect.height() - lineHeight) / 2;
    else if (single && (format & Bottom))
        top = rect.bottom - lineHeight;

    // save and restore bracket the clip, font and pen, so the caller's painter comes back
    // unchanged.
    p->save();
    if (!(format & NoClip))
        p->setClipRect(rect.left, rect.top, std::max(0, rect.width()), std::max(0, rect.height()), Qt::IntersectClip);
    p->setFont(dc.font);
    p->setPen(qcolor(dc.textColor));
    // A line's width is measured only where it places the line or its background.
    const bool measured = (format & (Right | Center)) || dc.backgroundMode == Opaque;
    for (const Prefixed& line : shown) {
        const int width = measured ? fm.horizontalAdvance(line.text) : 0;
        int x = rect.left;
        if (format & Right)
            x = rect.right - width;
        else if (format & Center)
            x = rect.left + (rect.width() - width) / 2;
        if (dc.backgroundMode == Opaque)
            p->fillRect(x, top, width, lineHeight, qcolor(dc.backgroundColor));
        // drawText takes a baseline, so the ascent is added to the line's top.
        p->drawText(x, top + fm.ascent(), line.text);
        if (line.underlined >= 0) {
            // The underline spans just the marked character: from the width of the text before it,
            // across the character's own width. It sits at the font's underline position below the
            // baseline and is at least one pixel thick.
            const int from = x + fm.horizontalAdvance(line.text.left(line.underlined));
            const int to = from + fm.horizontalAdvance(line.text.at(line.underlined));
            p->fillRect(from, top + fm.ascent() + fm.underlinePos(), to - from, std::max(1, fm.lineWidth()),
                        qcolor(dc.textColor));
        }
        top += lineHeight;
    }
    p->restore();
    return height;
}

} // namespace gdi
