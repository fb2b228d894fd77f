#include "system/PageDescription.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <algorithm>

namespace {

// Fine enough that no position is visibly rounded; text is laid out at this
// resolution when measured, and drawn at it on the printed page.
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

double PageDescription::lineWidth(const QFont& font, const QString& line)
{
    return QFontMetricsF(font, measuringDevice()).horizontalAdvance(line) * kMmPerDot;
}

double PageDescription::lineHeight(const QFont& font)
{
    return QFontMetricsF(font, measuringDevice()).lineSpacing() * kMmPerDot;
}

void PageDescription::addLine(const QPointF& topLeft, const QFont& font, const QString& text)
{
    m_lines << Line{topLeft, font, text};
}

void PageDescription::addRule(const QLineF& line, double widthMm)
{
    m_rules << Rule{line, widthMm};
}

void PageDescription::translate(const QPointF& by)
{
    for (Line& line : m_lines)
        line.topLeft += by;
    for (Rule& rule : m_rules)
        rule.line.translate(by);
}

void PageDescription::paint(QPainter& painter, const QColor& ink) const
{
    const QPaintDevice* device = painter.device();
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : kResolution;
    painter.save();
    // Drawn in the reference device's dots, with fonts sized so that a point
    // is as large in them as on the reference device.
    painter.scale(dpi / kResolution, dpi / kResolution);
    for (const Rule& rule : m_rules) {
        painter.setPen(QPen(ink, rule.widthMm / kMmPerDot, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QLineF(rule.line.p1() / kMmPerDot, rule.line.p2() / kMmPerDot));
    }
    painter.setPen(ink);
    for (const Line& line : m_lines) {
        QFont font = line.font;
        if (dpi != kResolution && font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * kResolution / dpi);
        painter.setFont(font);
        const double ascent = QFontMetricsF(line.font, measuringDevice()).ascent();
        painter.drawText(QPointF(line.topLeft.x() / kMmPerDot, line.topLeft.y() / kMmPerDot + ascent), line.text);
    }
    painter.restore();
}

QByteArray PageDescription::toPdf(const QString& title) const
{
    return toPdf(QList<PageDescription>{*this}, title);
}

QByteArray PageDescription::toPdf(const QList<PageDescription>& pages, const QString& title,
                                  const std::function<bool()>& pageDone)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    if (!writePdf(buffer, pages, title, pageDone))
        return QByteArray();
    return pdf;
}

bool PageDescription::writePdf(QIODevice& out, const QList<PageDescription>& pages, const QString& title,
                               const std::function<bool()>& pageDone)
{
    if (pages.isEmpty()
        || std::any_of(pages.begin(), pages.end(), [](const PageDescription& p) { return p.m_paper.isEmpty(); }))
        return false;
    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setTitle(title);
    writer.setCreator(QCoreApplication::applicationName());
    auto layoutFor = [](const QSizeF& paper) {
        // QPageSize holds sizes upright; the layout turns the page.
        const bool landscape = paper.width() > paper.height();
        const QSizeF upright = landscape ? paper.transposed() : paper;
        return QPageLayout(QPageSize(upright, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    };
    writer.setPageLayout(layoutFor(pages.first().m_paper));
    QPainter painter(&writer);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            // A new size applies from the next page on.
            if (pages.at(i).m_paper != pages.at(i - 1).m_paper)
                writer.setPageLayout(layoutFor(pages.at(i).m_paper));
            writer.newPage();
        }
        pages.at(i).paint(painter);
        if (pageDone && !pageDone())
            return false;
    }
    // A page with nothing drawn on it is still one page.
    return painter.end();
}
