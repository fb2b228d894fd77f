#include "system/PdfPage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Fine enough that no position is visibly rounded; text is laid out at this
// resolution when measured and when drawn.
constexpr int kResolution = 1200;
constexpr double kMmPerDot = 25.4 / kResolution;

// A PDF device that is never drawn on, for measuring text as the page's own
// device will lay it out. It lives as long as the program.
const QPaintDevice* measuringDevice()
{
    static QPdfWriter* writer = [] {
        auto* buffer = new QBuffer;
        buffer->open(QIODevice::WriteOnly);
        auto* w = new QPdfWriter(buffer);
        w->setResolution(kResolution);
        return w;
    }();
    return writer;
}

} // namespace

double PdfPage::lineWidth(const QFont& font, const QString& line)
{
    return QFontMetricsF(font, measuringDevice()).horizontalAdvance(line) * kMmPerDot;
}

double PdfPage::lineHeight(const QFont& font)
{
    return QFontMetricsF(font, measuringDevice()).lineSpacing() * kMmPerDot;
}

void PdfPage::addLine(const QPointF& topLeft, const QFont& font, const QString& text)
{
    m_lines << Line{topLeft, font, text};
}

QByteArray PdfPage::toPdf(const QString& title) const
{
    if (m_paper.isEmpty())
        return QByteArray();
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        // QPageSize holds sizes upright; the layout turns the page.
        const bool landscape = m_paper.width() > m_paper.height();
        const QSizeF upright = landscape ? m_paper.transposed() : m_paper;
        writer.setPageLayout(QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        painter.setPen(Qt::black);
        for (const Line& line : m_lines) {
            painter.setFont(line.font);
            const double ascent = QFontMetricsF(line.font, &writer).ascent();
            painter.drawText(QPointF(line.topLeft.x() / kMmPerDot, line.topLeft.y() / kMmPerDot + ascent), line.text);
        }
        // A page with nothing drawn on it is still one page.
        painter.end();
    }
    return pdf;
}
