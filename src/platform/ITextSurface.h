#pragma once

#include <QString>
#include <QStringList>

// Where text blocks are laid out and drawn line by line: the printer's page,
// or the preview's sheet. Positions and sizes are in the surface's own units
// (millimetres on both).
class ITextSurface
{
public:
    virtual ~ITextSurface() = default;

    // Width of the widest line of a text whose lines are separated by CR LF,
    // in the current font; false when the surface cannot measure.
    virtual bool textWidth(const QString& text, double& width) const = 0;
    // Height of all the lines of such a text together.
    virtual bool textHeight(const QString& text, double& height) const = 0;

    // Where the next line is drawn (its top-left corner).
    virtual bool setCurrentX(double x) = 0;
    virtual bool setCurrentY(double y) = 0;
    // Draws one line at the current position, then moves the position to the
    // left edge, one line of the current font lower.
    virtual bool printLine(const QString& line) = 0;

    // The lines of a text as they are drawn: the text cut at each CR LF. A
    // final CR LF adds no empty line; two in a row give an empty line.
    static QStringList lines(const QString& text);
};
