/*
 * Draws a PageDescription at the largest pixels per millimetre that fits the widget with a pixel
 * to spare, centred on a bordered white sheet. The painter is then scaled so the page's own device
 * units land on that size.
 */
#include "app/cPagePicture.h"

#include <QPainter>

#include <algorithm>

cPagePicture::cPagePicture(QWidget* parent) : QWidget(parent) {}

void cPagePicture::setPage(const PageDescription& page)
{
    m_page = page;
    update();
}

void cPagePicture::paintEvent(QPaintEvent* /*event*/)
{
    const QSizeF paper = m_page.paper();
    // A page without a paper size draws nothing, which also keeps the divisions below away from
    // zero.
    if (paper.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Example: a 400×200 widget and 220×110 mm paper give min(398/220, 198/110) = min(1.81, 1.8) =
    // 1.8 pixels per mm.
    const double pixelsPerMm = std::min((width() - 2) / paper.width(), (height() - 2) / paper.height());
    const QSizeF sheet = paper * pixelsPerMm;
    painter.translate((width() - sheet.width()) / 2, (height() - sheet.height()) / 2);
    painter.fillRect(QRectF(QPointF(), sheet), Qt::white);
    painter.setPen(QPen(Qt::gray, 0));
    painter.drawRect(QRectF(QPointF(), sheet));
    // The page counts a millimetre as the device's dots per inch over 25.4.
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    // At 96 dpi the page's millimetre is about 3.78 units, so 1.8 pixels per mm gives a scale of
    // about 0.476.
    const double scale = pixelsPerMm / (dpi / 25.4);
    painter.scale(scale, scale);
    m_page.paint(painter);
}
