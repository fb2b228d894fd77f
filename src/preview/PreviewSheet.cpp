/*
 * Sizes the preview sheet in twips and draws it into an image. blankSheet makes an image of the
 * sheet's size at the screen's scale, filled with the system window colour. draw or drawPage then
 * scales a painter so that the page, laid out for a 96-dpi image, fills that image, and the device
 * pixel ratio is set on the image only after painting. draw also asks EnvelopeRenderer for the
 * envelope's page on a sheet of that size, and outlines the marks in device pixels before the page
 * is painted over them.
 */
#include "preview/PreviewSheet.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopeRenderer.h"
#include "system/systemColors.h"

#include <QPainter>
#include <QPen>
#include <QScreen>

#include <cmath>

namespace {

// The page is drawn for a 96-dpi image, scaled to this screen's pixels.
constexpr double kImageDpi = 96;

// The program's 56.7 twips to a millimetre, as a fraction, so that the
// whole part of a product is exact.
int twips(int mm)
{
    // Integer arithmetic truncates: 110 mm gives 110 x 567 = 62370, then 6237 twips.
    return mm * 567 / 10;
}

QColor systemColor(int index, QRgb fallback)
{
    // When the system gives no colour for the index, the fallback colour is used.
    const auto rgb = systemColors::color(index);
    return QColor::fromRgb(rgb ? systemColors::toArgb(*rgb) : fallback);
}

void outline(QPainter& painter, const QRectF& mm, QRgb color, double pixelsPerMm)
{
    painter.save();
    // In pixels, so the line stays one pixel thin at any scale.
    painter.resetTransform();
    painter.setPen(QPen(QColor::fromRgb(color), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(mm.topLeft() * pixelsPerMm, mm.size() * pixelsPerMm).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

} // namespace

namespace PreviewSheet {

QSize sizeTwips(int format)
{
    // An index the table does not hold gives a fixed fallback sheet, and the table is never read.
    if (!EnvelopeFormats::isValid(format))
        return QSize(11907, 16839);
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(format);
    return sizeTwips(QSize(f.widthMm, f.heightMm));
}

QSize sizeTwips(const QSize& envelopeMm)
{
    return QSize(twips(envelopeMm.width()), twips(envelopeMm.height()));
}

double physicalDpi(const QScreen* screen)
{
    const double dpi = screen ? screen->physicalDotsPerInch() : 0;
    // A null screen reads as 0, and a NaN or infinite figure fails isfinite, so both fall back to
    // 96 like an out-of-range figure.
    return std::isfinite(dpi) && dpi >= 30 && dpi <= 1000 ? dpi : 96;
}

QSize sizeTwips(const QSizeF& paperMm)
{
    // Unlike twips(), the product here is a double, and the cast truncates it toward zero.
    return QSize(int(paperMm.width() * 56.7), int(paperMm.height() * 56.7));
}

namespace {

QImage blankSheet(const QSize& sizeTwips, double pixelsPerTwip, double devicePixelRatio)
{
    // The image holds the logical size times the device pixel ratio: 5670 twips at 96 dpi (96/1440
    // pixel a twip) is 378 logical pixels, or 756 image pixels at a ratio of 2.
    const QSize logical(int(std::lround(sizeTwips.width() * pixelsPerTwip)),
                        int(std::lround(sizeTwips.height() * pixelsPerTwip)));
    QImage image(logical * devicePixelRatio, QImage::Format_RGB32);
    // 96 dpi as dots per metre: 96 / 0.0254 rounds to 3780.
    image.setDotsPerMeterX(int(std::lround(kImageDpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(kImageDpi / 0.0254)));
    image.fill(systemColor(systemColors::Window, qRgb(255, 255, 255)));
    return image;
}

} // namespace

QImage drawPage(const PageDescription& page, const QSize& sizeTwips, double pixelsPerTwip, double devicePixelRatio)
{
    QImage image = blankSheet(sizeTwips, pixelsPerTwip, devicePixelRatio);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double pixelsPerMm = pixelsPerTwip * 1440 / 25.4 * devicePixelRatio;
        // At 96 dpi the scale is just the device pixel ratio. At 120 dpi, pixelsPerMm is about
        // 4.72 x the ratio and the scale is 1.25 x the ratio.
        const double scale = pixelsPerMm / (kImageDpi / 25.4);
        painter.scale(scale, scale);
        page.paint(painter, systemColor(systemColors::WindowText, qRgb(0, 0, 0)));
    }
    // Set after painting because the painter's scale already includes the ratio; setting it
    // earlier would let QPainter apply the ratio a second time.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage draw(const Envelope& envelope, const QSize& sizeTwips, double pixelsPerTwip,
            double devicePixelRatio, const Marks& marks)
{
    QImage image = blankSheet(sizeTwips, pixelsPerTwip, devicePixelRatio);
    const PageDescription page = EnvelopeRenderer::renderSheet(envelope, sizeTwips).page;
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const double pixelsPerMm = pixelsPerTwip * 1440 / 25.4 * devicePixelRatio;
        // The outlines go on before the scale and before the page, so their coordinates are device
        // pixels and the page's text is painted over them.
        if (marks.window)
            outline(painter, *marks.window, WindowColor, pixelsPerMm);
        if (!marks.shift.isNull())
            outline(painter, QRectF(marks.shift, page.paper()), InkColor, pixelsPerMm);
        const double scale = pixelsPerMm / (kImageDpi / 25.4);
        painter.scale(scale, scale);
        page.paint(painter, systemColor(systemColors::WindowText, qRgb(0, 0, 0)));
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

} // namespace PreviewSheet
