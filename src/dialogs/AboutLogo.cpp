#include "dialogs/AboutLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace AboutLogo {

QPixmap draw(qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(QSize(Width, Height) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, true);

    // An envelope seen from the front, tilted a little, its flap open behind.
    p.translate(98, 53);
    p.rotate(-8);
    const QRectF body(-72, -26, 144, 64);
    const QColor paper(244, 247, 252);
    const QColor edge(214, 224, 238);
    QPainterPath flap;
    flap.moveTo(body.topLeft());
    flap.lineTo(0, -49);
    flap.lineTo(body.topRight());
    p.setPen(QPen(edge, 2));
    p.setBrush(QColor(236, 241, 249));
    p.drawPath(flap);
    p.setBrush(paper);
    p.drawRoundedRect(body, 4, 4);
    // The fold lines of the front.
    p.drawLine(body.bottomLeft(), QPointF(-12, 10));
    p.drawLine(body.bottomRight(), QPointF(12, 10));
    // The stamp, top right, with a wavy postmark beside it.
    const QRectF stamp(body.right() - 30, body.top() + 8, 20, 24);
    p.setPen(QPen(QColor(240, 210, 210), 1.5, Qt::DotLine));
    p.setBrush(QColor(250, 232, 232));
    p.drawRect(stamp);
    p.setPen(QPen(QColor(232, 226, 240), 1.5));
    for (int i = 0; i < 3; ++i) {
        QPainterPath wave;
        const qreal y = stamp.top() + 6 + i * 6;
        wave.moveTo(stamp.left() - 34, y);
        wave.cubicTo(stamp.left() - 26, y - 4, stamp.left() - 18, y + 4, stamp.left() - 8, y);
        p.setBrush(Qt::NoBrush);
        p.drawPath(wave);
    }
    return pixmap;
}

} // namespace AboutLogo
