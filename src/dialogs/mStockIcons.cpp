/*
 * Draws the four message-box icons with QPainter in a 32 by 32 design space. Each painter function
 * assumes that space; paint() checks the kind, moves and scales the painter onto the target
 * rectangle, then calls one of them. StockIconEngine wraps paint() so that a QIcon redraws the
 * figure at each requested size rather than scaling a stored bitmap. The information and question
 * icons share the speech bubble from paintBubble and draw their blue symbol over it.
 */
#include "dialogs/mStockIcons.h"

#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

namespace mStockIcons {

namespace {

const QColor kSymbolBlue(0x1a, 0x4c, 0xc8);

void paintError(QPainter& p)
{
    // The gradient's centre sits up and to the left of the disc's centre at (16, 16), which places
    // the highlight there. Its radius of 20 reaches from that point to most of the rim, so the
    // lower right edge takes the darkest stop.
    QRadialGradient disc(QPointF(12, 10), 20);
    disc.setColorAt(0.0, QColor(0xff, 0x7a, 0x6a));
    disc.setColorAt(0.55, QColor(0xe0, 0x1c, 0x14));
    disc.setColorAt(1.0, QColor(0xa8, 0x00, 0x00));
    p.setPen(QPen(QColor(0x78, 0x00, 0x00), 1.0));
    p.setBrush(disc);
    // A radius of 14.5 leaves 1.5 units on each side of the 32-unit box, which is room for the
    // 1-unit outline.
    p.drawEllipse(QPointF(16, 16), 14.5, 14.5);

    // SquareCap carries each stroke half its width past its end points, so the arms reach about
    // 1.8 units beyond 10.8 and 21.2.
    p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(10.8, 10.8), QPointF(21.2, 21.2));
    p.drawLine(QPointF(21.2, 10.8), QPointF(10.8, 21.2));
}

void paintWarning(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    QLinearGradient fill(QPointF(16, 2), QPointF(16, 29));
    fill.setColorAt(0.0, QColor(0xff, 0xee, 0x80));
    fill.setColorAt(1.0, QColor(0xf2, 0xbe, 0x00));
    p.setPen(QPen(QColor(0x80, 0x62, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(triangle);

    // A bar that narrows downwards, then the dot.
    QPainterPath bar;
    // The top is 3.8 units wide (14.1 to 17.9) and the bottom 1.8 units (15.1 to 16.9), both
    // centred on x = 16.
    bar.moveTo(14.1, 10.5);
    bar.lineTo(17.9, 10.5);
    bar.lineTo(16.9, 20.5);
    bar.lineTo(15.1, 20.5);
    bar.closeSubpath();
    p.setPen(QPen(Qt::black, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::black);
    p.drawPath(bar);
    // The dot has no pen, so its radius of 1.8 is its full size.
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 24.2), 1.8, 1.8);
}

void paintBubble(QPainter& p)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 2, 28, 24));
    QPainterPath tail;
    tail.moveTo(8.5, 21.5);
    tail.lineTo(5.0, 30.5);
    tail.lineTo(15.0, 24.8);
    tail.closeSubpath();
    // Uniting the tail with the ellipse gives a single outline, so the stroke does not cross where
    // the tail meets the bubble.
    bubble = bubble.united(tail);

    QLinearGradient fill(QPointF(16, 2), QPointF(16, 30));
    fill.setColorAt(0.0, Qt::white);
    fill.setColorAt(1.0, QColor(0xe8, 0xe8, 0xe8));
    p.setPen(QPen(QColor(0x48, 0x48, 0x48), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(bubble);
}

void paintInformation(QPainter& p)
{
    paintBubble(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kSymbolBlue);
    p.drawEllipse(QPointF(16, 7.6), 2.1, 2.1);
    p.drawRoundedRect(QRectF(14.2, 11.0, 3.6, 11.0), 1.0, 1.0);
}

void paintQuestion(QPainter& p)
{
    paintBubble(p);
    QPainterPath hook;
    const QRectF arc(16 - 4.5, 10 - 4.5, 9, 9);
    // Qt measures angles counter-clockwise from three o'clock. The hook starts at 160 degrees,
    // upper left, and the sweep of -220 runs clockwise over the top to -60 degrees, lower right.
    // The straight stem then runs down to y = 17.4.
    hook.arcMoveTo(arc, 160);
    hook.arcTo(arc, 160, -220);
    hook.lineTo(16, 15.6);
    hook.lineTo(16, 17.4);
    p.setPen(QPen(kSymbolBlue, 3.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(kSymbolBlue);
    p.drawEllipse(QPointF(16, 21.7), 1.9, 1.9);
}

// Draws on demand, so a QIcon of it is sharp at any size and device pixel ratio.
class StockIconEngine : public QIconEngine
{
public:
    explicit StockIconEngine(int kind) : m_kind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override
    {
        mStockIcons::paint(*painter, rect, m_kind);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // QIcon asks for the size in device pixels together with the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        // The pixmap is made at the full device-pixel size and drawn edge to edge. Setting the
        // ratio afterwards makes its logical size the size divided by scale, so 64 by 64 at scale
        // 2 shows as 32 by 32.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        mStockIcons::paint(p, QRectF(QPointF(0, 0), QSizeF(size)), m_kind);
        p.end();
        pm.setDevicePixelRatio(scale);
        return pm;
    }

    // Any size can be drawn, so the requested size is returned unchanged.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new StockIconEngine(m_kind); }
    QString key() const override { return QStringLiteral("envolo-stock-icon"); }

private:
    int m_kind;
};

} // namespace

void paint(QPainter& painter, const QRectF& target, int kind)
{
    // Kinds outside Error to Question, None included, draw nothing, and so does an empty target;
    // in both cases the painter is left untouched.
    if (kind < Error || kind > Question || target.isEmpty())
        return;
    // save and restore keep the caller's transform, pen, brush and hints as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.topLeft());
    // Width and height scale separately. A 64 by 48 target gives factors of 2.0 and 1.5, so the
    // figure stretches rather than keeping its square shape.
    painter.scale(target.width() / 32.0, target.height() / 32.0);
    switch (kind) {
    case Error: paintError(painter); break;
    case Warning: paintWarning(painter); break;
    case Information: paintInformation(painter); break;
    case Question: paintQuestion(painter); break;
    }
    painter.restore();
}

QIcon icon(int kind)
{
    // This is the same range check as in paint(), so an engine is only made for a kind that draws
    // something.
    if (kind < Error || kind > Question)
        return QIcon();
    return QIcon(new StockIconEngine(kind));
}

} // namespace mStockIcons
