#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// One page of text lines, placed in millimetres from the top-left corner of
// the paper and drawn with Qt into a PDF document. Text is measured on the
// same kind of device, at the same resolution, as it is drawn on, so that a
// measured width is the width drawn.
class PdfPage
{
public:
    // Width of one line of text (no line breaks) in the font, in millimetres.
    static double lineWidth(const QFont& font, const QString& line);
    // Height of one line of the font, which is also the distance from one
    // line to the next, in millimetres.
    static double lineHeight(const QFont& font);

    // paper: the page as it is seen when drawn on (a landscape page is wider
    // than it is high), in millimetres.
    void setPaper(const QSizeF& paper) { m_paper = paper; }
    QSizeF paper() const { return m_paper; }

    // A line whose top-left corner is at topLeft (millimetres from the
    // paper's top-left corner).
    void addLine(const QPointF& topLeft, const QFont& font, const QString& text);
    bool isEmpty() const { return m_lines.isEmpty(); }
    void clear() { m_lines.clear(); }

    // The page as a one-page PDF document; the fonts are embedded (only the
    // glyphs used). Empty when the page has no paper size.
    QByteArray toPdf(const QString& title) const;

private:
    struct Line
    {
        QPointF topLeft;
        QFont font;
        QString text;
    };
    QSizeF m_paper;
    QList<Line> m_lines;
};
