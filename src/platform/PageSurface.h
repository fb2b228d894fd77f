#pragma once

#include "platform/IPageSurface.h"
#include "system/PageDescription.h"

#include <QFont>

// A page surface that keeps what is printed on it as a page description:
// lines of text and rules placed in millimetres from the surface's origin,
// the text in the font it was measured in. The printer composes its page on
// one; a preview lays the same envelope out on one and paints the result.
class PageSurface : public IPageSurface
{
public:
    bool setScale(Scale scale) override;
    bool setFontName(const QString& name) override;
    bool setFontSize(float points) override;
    bool setFontBold(bool bold) override;
    bool setFontItalic(bool italic) override;
    bool textWidth(const QString& text, double& width) const override;
    bool textHeight(const QString& text, double& height) const override;
    bool setCurrentX(double x) override;
    bool setCurrentY(double y) override;
    bool printLine(const QString& line) override;
    bool drawLine(const QLineF& line, double penWidth) override;

    const PageDescription& page() const { return m_page; }
    // Hands the page over and starts an empty one; font and scale stay.
    PageDescription takePage();
    // Back to a new surface: no lines, twips, the default font.
    void reset();

private:
    double toUnits(double mm) const;
    double toMm(double units) const;

    Scale m_scale = Scale::Twips;
    QFont m_font;
    double m_x = 0; // millimetres from the origin
    double m_y = 0;
    PageDescription m_page;
};
