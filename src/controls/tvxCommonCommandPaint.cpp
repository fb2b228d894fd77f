#include "controls/tvxCommonCommandPaint.h"

#include "controls/StdPicture.h"
#include "controls/tvxCommonCommandLayout.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace tvxCommonCommandPaint {

namespace {

using namespace tvxCommonCommandLayout;

// Captions keep CR LF line ends; the text engine wants bare line feeds.
QString displayText(const QString& caption)
{
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

int qtFlags(unsigned format)
{
    int flags = Qt::TextShowMnemonic;
    if (format & Center)
        flags |= Qt::AlignHCenter;
    else if (format & Right)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & SingleLine)
        flags |= Qt::TextSingleLine | ((format & VCenter) ? Qt::AlignVCenter : Qt::AlignTop);
    else
        flags |= Qt::AlignTop;
    if (format & WordBreak)
        flags |= Qt::TextWordWrap;
    return flags;
}

QString fittedText(const QFontMetrics& fm, unsigned format, const QString& caption, int width)
{
    const QString text = displayText(caption);
    if (format & WordEllipsis)
        return fm.elidedText(text, Qt::ElideRight, width, Qt::TextShowMnemonic | Qt::TextSingleLine);
    return text;
}

// The image's opaque, non-white pixels in one colour, everything else clear.
QImage silhouette(const QImage& source, const QColor& color)
{
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QRgb ink = color.rgba();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(in[x]) >= 128 && (in[x] & 0xFFFFFF) != 0xFFFFFF)
                dst[x] = ink;
        }
    }
    out.setDevicePixelRatio(source.devicePixelRatio());
    return out;
}

} // namespace

void drawRaisedFrame(QPainter& p, const QRect& r, const QPalette& palette)
{
    p.fillRect(r, palette.color(QPalette::Button));
    const auto edge = [&p](const QRect& box, const QColor& topLeft, const QColor& bottomRight) {
        const int l = box.left(), t = box.top(), w = box.width(), h = box.height();
        if (w <= 0 || h <= 0)
            return;
        p.fillRect(QRect(l, t, w - 1, 1), topLeft);
        p.fillRect(QRect(l, t, 1, h - 1), topLeft);
        p.fillRect(QRect(l, t + h - 1, w, 1), bottomRight);
        p.fillRect(QRect(l + w - 1, t, 1, h), bottomRight);
    };
    edge(r, palette.color(QPalette::Light), palette.color(QPalette::Shadow));
    // The inner light line is the face itself: some palettes make Midlight
    // darker than the face, which would make the button look sunken.
    edge(r.adjusted(1, 1, -1, -1), palette.color(QPalette::Button), palette.color(QPalette::Dark));
}

void drawPicture(QPainter& p, const QPoint& at, const StdPicture& picture, bool enabled, const QPalette& palette)
{
    if (picture.isNull())
        return;
    // The engine's device is where the pixels land (the backing store, or an
    // image the widget is rendered into), so its ratio is the one that matters.
    const QPaintDevice* target = p.paintEngine() ? p.paintEngine()->paintDevice() : p.device();
    const qreal dpr = target ? target->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = picture.pixmap(dpr);
    if (pixmap.isNull())
        return;
    if (enabled) {
        p.drawPixmap(at, pixmap);
        return;
    }
    const QImage source = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    p.drawImage(at + QPoint(1, 1), silhouette(source, palette.color(QPalette::Light)));
    p.drawImage(at, silhouette(source, palette.color(QPalette::Dark)));
}

void drawCaption(QPainter& p, const QRect& r, unsigned format, const QString& caption, const QColor& color)
{
    if (caption.isEmpty() || r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(color);
    p.drawText(r, qtFlags(format), fittedText(p.fontMetrics(), format, caption, r.width()));
    p.restore();
}

QRect measureCaption(const QFontMetrics& fm, const QRect& available, unsigned format, const QString& caption)
{
    if (caption.isEmpty())
        return QRect(available.topLeft(), QSize(0, 0));
    const int flags = (qtFlags(format) & ~(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask))
                      | Qt::AlignLeft | Qt::AlignTop;
    const QString text = fittedText(fm, format, caption, available.width());
    // Wrapped text may run as deep as it needs; only the width is fixed.
    const QRect bounds(available.left(), available.top(), available.width(), 1 << 20);
    const QRect used = fm.boundingRect(bounds, flags, text);
    return QRect(available.topLeft(), used.size());
}

void drawFocusRect(QPainter& p, const QRect& r, const QColor& color)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int l = r.left(), t = r.top();
    const int right = l + r.width() - 1, bottom = t + r.height() - 1;
    // The dots follow a checkerboard, so the corners meet whatever the size.
    const auto dot = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            p.fillRect(QRect(x, y, 1, 1), color);
    };
    for (int x = l; x <= right; ++x) {
        dot(x, t);
        dot(x, bottom);
    }
    for (int y = t + 1; y < bottom; ++y) {
        dot(l, y);
        dot(right, y);
    }
}

} // namespace tvxCommonCommandPaint
