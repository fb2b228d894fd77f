#include "EnvelopeSketch.h"

#include "core/EnvelopeFormats.h"

#include <QPainter>

namespace {
// A filled rectangle whose right and bottom edges lie just outside the shape,
// with a one-pixel black outline, as the sketch's coordinates are given.
void drawRectangle(QPainter& p, int left, int top, int right, int bottom, const QColor& fill)
{
    p.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), Qt::black);
    p.fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)), fill);
}
} // namespace

EnvelopeSketch::EnvelopeSketch(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void EnvelopeSketch::showFormat(int index)
{
    m_index = index;
    update();
}

void EnvelopeSketch::paintEvent(QPaintEvent*)
{
    if (!EnvelopeFormats::isValid(m_index))
        return;
    const auto& f = EnvelopeFormats::Table.at(m_index);
    QPainter p(this);
    drawRectangle(p, 1, 1, f.sketchRight, f.sketchBottom, Qt::white);
    drawRectangle(p, f.stampLeft, 5, f.stampRight, 14, QColor(255, 0, 0));
}
