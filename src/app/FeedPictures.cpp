#include "FeedPictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

namespace FeedPictures {

namespace {

const QColor kGround(192, 192, 192);
const QColor kStamp(220, 0, 0);

// Everything is laid out on the 32 x 32 grid; straight parts sit on whole
// pixels (outlines on half pixels with a one-pixel pen) so that they stay
// sharp at any ratio, and only the slanted strokes are smoothed.

// The upright envelope: 15 x 26 pixels, its left column at x.
QRectF envelopeOutline(int x)
{
    return QRectF(x + 0.5, 3.5, 14, 25);
}

void drawArrow(QPainter& p, int centre)
{
    // Shaft two pixels wide, head a triangle pointing up.
    p.fillRect(QRect(centre - 1, 11, 2, 18), Qt::black);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath head;
    head.moveTo(centre, 3);
    head.lineTo(centre + 5, 12);
    head.lineTo(centre - 5, 12);
    head.closeSubpath();
    p.fillPath(head, Qt::black);
    p.setRenderHint(QPainter::Antialiasing, false);
}

void drawEnvelope(QPainter& p, int x)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(envelopeOutline(x));
    p.setBrush(Qt::NoBrush);
}

// The printed side, as it goes into a printer that turns pages +90 degrees:
// the envelope stood on its left edge, so the stamp is at the top left and the
// address lines run up from a common start, right of the middle. At 270
// degrees the same face is turned half round.
void drawFront(QPainter& p, int x, bool turned)
{
    drawEnvelope(p, x);
    const QPointF centre = envelopeOutline(x).center();
    p.save();
    if (turned) {
        p.translate(centre);
        p.rotate(180);
        p.translate(-centre);
    }
    p.fillRect(QRect(x + 2, 5, 4, 4), kStamp);
    const struct
    {
        int dx, top;
    } lines[] = {{7, 9}, {9, 7}, {11, 11}};
    for (const auto& line : lines)
        p.fillRect(QRect(x + line.dx, line.top, 1, 19 - line.top), Qt::black);
    p.restore();
}

// The back: the flap as a V along one long side, its point facing the other.
void drawBack(QPainter& p, int x, bool pointRight)
{
    drawEnvelope(p, x);
    const QRectF r = envelopeOutline(x);
    const qreal edge = pointRight ? r.left() : r.right();
    const qreal tip = pointRight ? r.left() + 9 : r.right() - 9;
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const QPointF v[] = {{edge, r.top()}, {tip, r.center().y()}, {edge, r.bottom()}};
    p.drawPolyline(v, 3);
    p.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

QPixmap draw(Picture picture, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap(QSize(Size, Size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(kGround);
    QPainter p(&pixmap);
    switch (picture) {
    case Picture::Sup90:
    case Picture::Sup270:
        drawFront(p, 4, picture == Picture::Sup270);
        drawArrow(p, 26);
        break;
    case Picture::Inf90:
    case Picture::Inf270:
        drawArrow(p, 7);
        drawBack(p, 13, picture == Picture::Inf270);
        break;
    }
    return pixmap;
}

QPixmap forControl(const QString& objectName)
{
    static const struct
    {
        const char* name;
        Picture picture;
    } controls[] = {{"imaSup90", Picture::Sup90},
                    {"imaSup270", Picture::Sup270},
                    {"imaInf90", Picture::Inf90},
                    {"imaInf270", Picture::Inf270}};
    for (const auto& c : controls)
        if (objectName == QLatin1String(c.name))
            return draw(c.picture, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    return QPixmap();
}

} // namespace FeedPictures
