/*
 * Keeps the cursor and everything drawn in millimetres, converting only at the edges: positions
 * coming in are turned from the current scale into millimetres, and measurements going out are
 * turned back into it. Lines of text and rules collect in a PageDescription until takePage hands
 * it over and moves the cursor back to the origin.
 */
#include "platform/PageSurface.h"

#include <algorithm>

namespace {
// 1440 twips per inch over 25.4 mm per inch, about 56.69 twips per millimetre.
constexpr double kTwipsPerMm = 1440 / 25.4;
} // namespace

bool PageSurface::setScale(Scale scale)
{
    m_scale = scale;
    return true;
}

double PageSurface::toUnits(double mm) const
{
    return m_scale == Scale::Millimetres ? mm : mm * kTwipsPerMm;
}

double PageSurface::toMm(double units) const
{
    return m_scale == Scale::Millimetres ? units : units / kTwipsPerMm;
}

bool PageSurface::setFontName(const QString& name)
{
    if (name.trimmed().isEmpty())
        return false;
    // A family the system lacks is replaced by the nearest one it has, as a
    // printer driver substitutes fonts.
    m_font.setFamily(name);
    return true;
}

bool PageSurface::setFontSize(float points)
{
    // The negated test also turns away NaN, which a plain points <= 0 would let through.
    if (!(points > 0))
        return false;
    m_font.setPointSizeF(points);
    return true;
}

bool PageSurface::setFontBold(bool bold)
{
    m_font.setBold(bold);
    return true;
}

bool PageSurface::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    return true;
}

bool PageSurface::textWidth(const QString& text, double& width) const
{
    double widest = 0;
    for (const QString& line : text.split(QLatin1String("\r\n")))
        widest = std::max(widest, PageDescription::lineWidth(m_font, line));
    width = toUnits(widest);
    return true;
}

bool PageSurface::textHeight(const QString& text, double& height) const
{
    // As many lines as printing the text line by line takes, and never less
    // than one.
    const auto count = std::max<qsizetype>(1, lines(text).size());
    height = toUnits(double(count) * PageDescription::lineHeight(m_font));
    return true;
}

bool PageSurface::setCurrentX(double x)
{
    m_x = toMm(x);
    return true;
}

bool PageSurface::setCurrentY(double y)
{
    m_y = toMm(y);
    return true;
}

bool PageSurface::printLine(const QString& line)
{
    m_page.addLine(QPointF(m_x, m_y), m_font, line);
    // The next line starts again at the left edge, so a caller sets X before each indented line.
    m_x = 0;
    m_y += PageDescription::lineHeight(m_font);
    return true;
}

bool PageSurface::drawLine(const QLineF& line, double penWidth)
{
    if (!(penWidth > 0))
        return false;
    // Both ends and the pen width are stored in millimetres, whatever the scale.
    m_page.addRule(QLineF(toMm(line.x1()), toMm(line.y1()), toMm(line.x2()), toMm(line.y2())), toMm(penWidth));
    return true;
}

PageDescription PageSurface::takePage()
{
    PageDescription page = m_page;
    m_page = PageDescription();
    m_x = m_y = 0;
    return page;
}

void PageSurface::reset()
{
    *this = PageSurface();
}
