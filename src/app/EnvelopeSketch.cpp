#include "EnvelopeSketch.h"

#include "core/CustomEnvelope.h"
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
    describe();
    update();
}

void EnvelopeSketch::setCustomSize(const QSize& sizeMm)
{
    m_customMm = sizeMm;
    describe();
    update();
}

void EnvelopeSketch::describe()
{
    // What a screen reader says of the drawing: the envelope it shows.
    setAccessibleName(QStringLiteral("Dessin de l'enveloppe"));
    if (m_index >= 0 && m_index < EnvelopeFormats::Count)
        setAccessibleDescription(EnvelopeFormats::listText(m_index));
    else if (m_index == EnvelopeFormats::Count && m_customMm.isValid())
        setAccessibleDescription(CustomEnvelope::listText(m_customMm));
    else
        setAccessibleDescription(QString());
}

QSize EnvelopeSketch::envelopeEdges() const
{
    if (EnvelopeFormats::isValid(m_index)) {
        const auto& f = EnvelopeFormats::Table.at(m_index);
        return QSize(f.sketchRight, f.sketchBottom);
    }
    if (m_index != CustomEnvelope::Index || m_customMm.isEmpty())
        return QSize();
    // At the formats' scale; an envelope too tall for the drawing is made
    // smaller as a whole, so it keeps its proportions.
    const QSize edges = CustomEnvelope::sketch(m_customMm);
    if (edges.height() < height())
        return edges;
    return QSize(1, 1) + (edges - QSize(1, 1)).scaled(size() - QSize(2, 2), Qt::KeepAspectRatio);
}

void EnvelopeSketch::paintEvent(QPaintEvent*)
{
    const QSize edges = envelopeEdges();
    if (edges.isEmpty())
        return;
    QPainter p(this);
    drawRectangle(p, 1, 1, edges.width(), edges.height(), Qt::white);
    // The stamp 7 x 9 pixels, 5 from the envelope's right edge, as on every format.
    drawRectangle(p, edges.width() - 12, 5, edges.width() - 5, 14, QColor(255, 0, 0));
}
