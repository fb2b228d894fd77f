#pragma once

#include "platform/ITextSurface.h"

#include <QLineF>
#include <QString>

// A surface that text blocks are printed on: a text surface whose unit and
// font can be set. The printer's page is one; so is the page a preview shows.
// Every operation reports whether it was done, so that a caller can skip a
// failed step and go on.
class IPageSurface : public ITextSurface
{
public:
    ~IPageSurface() override = default;

    // The unit of positions and text measurements. Positions are measured from
    // the top-left corner of the page's printable area, x to the right and y down.
    enum class Scale { Twips, Millimetres };
    virtual bool setScale(Scale scale) = 0;

    // The font that text is measured and printed in.
    virtual bool setFontName(const QString& name) = 0;
    virtual bool setFontSize(float points) = 0;
    virtual bool setFontBold(bool bold) = 0;
    virtual bool setFontItalic(bool italic) = 0;

    // A straight line, from and to positions in the surface's unit, with a
    // pen that wide in the same unit. A surface that only takes text fails.
    virtual bool drawLine(const QLineF& /*line*/, double /*penWidth*/) { return false; }
};
