#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>

class QIODevice;
class QPainter;

// One page of text lines and drawn rules, each placed in millimetres from the
// top-left corner of the paper: what the printer prints and what a preview
// shows. Text is
// measured on a reference device, at the resolution a printed page is drawn
// at, so that a measured width is the width drawn on any device.
class PageDescription
{
public:
    struct Line
    {
        QPointF topLeft; // millimetres
        QFont font;
        QString text;
    };
    // A straight line drawn in ink, such as a ruler's tick.
    struct Rule
    {
        QLineF line;     // millimetres
        double widthMm;  // the pen's width
    };

    // Width of one line of text (no line breaks) in the font, in millimetres.
    static double lineWidth(const QFont& font, const QString& line);
    // Height of one line of the font, which is also the distance from one
    // line to the next, in millimetres.
    static double lineHeight(const QFont& font);

    // paper: the page as it is seen when drawn on (a landscape page is wider
    // than it is high), in millimetres.
    void setPaper(const QSizeF& paper) { m_paper = paper; }
    QSizeF paper() const { return m_paper; }

    void addLine(const QPointF& topLeft, const QFont& font, const QString& text);
    const QList<Line>& lines() const { return m_lines; }
    void addRule(const QLineF& line, double widthMm);
    const QList<Rule>& rules() const { return m_rules; }
    bool isEmpty() const { return m_lines.isEmpty() && m_rules.isEmpty(); }
    void clear()
    {
        m_lines.clear();
        m_rules.clear();
    }
    // Every line and rule moved by the same distance (millimetres).
    void translate(const QPointF& by);

    // Draws the lines through any painter. The page's corner is the painter's
    // origin, and one millimetre is the painter's device resolution over 25.4
    // in the painter's units: a caller scales or moves the painter first to
    // show the page larger or elsewhere. Lines are laid out as they were
    // measured, whatever the device's resolution. Text and rules are drawn in ink.
    void paint(QPainter& painter, const QColor& ink = Qt::black) const;

    // The page as a one-page PDF document; the fonts are embedded (only the
    // glyphs used). Empty when the page has no paper size.
    QByteArray toPdf(const QString& title) const;
    // Pages as one PDF document, in their order, each on its own paper size.
    // pageDone, when given, is called after each page is drawn; false stops
    // the document. Empty when there is no page, a page has no paper size,
    // or the document was stopped.
    static QByteArray toPdf(const QList<PageDescription>& pages, const QString& title,
                            const std::function<bool()>& pageDone = {});
    // The same document written to out as it is drawn, page after page, so
    // that a long series never stands whole in memory; out needs no seeking.
    // False when nothing could be drawn (no page, a page without a paper
    // size) or the document was stopped; errors of out are out's to keep.
    static bool writePdf(QIODevice& out, const QList<PageDescription>& pages, const QString& title,
                         const std::function<bool()>& pageDone = {});

private:
    QSizeF m_paper;
    QList<Line> m_lines;
    QList<Rule> m_rules;
};
