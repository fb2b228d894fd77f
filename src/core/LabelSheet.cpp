/*
 * Lays a series of addresses out on label sheets and prints them as one job. The constructor
 * clamps the starting label and measures the sender stamp once. fit and search find, for each
 * text, the largest whole point size that fits the address area, and keep the result in m_fits.
 * placeOf maps a recipient's rank to a sheet and label, counted from the starting label.
 * layOutSheet draws one sheet on any page surface: previewSheet uses it unshifted and with
 * outlines, and print uses it with the calibration shift before handing the document to
 * SeriesJob::endDocument.
 */
#include "core/LabelSheet.h"

#include "core/EnvelopeRenderer.h"
#include "core/mEnvelopeLayout.h"
#include "platform/IPrinter.h"
#include "platform/JobSink.h"
#include "platform/PageSurface.h"
#include "system/deviceCodes.h"

#include <QDir>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOutlinePenMm = 0.1;
// Measurements that differ by less than this are equal (text widths are sums of glyph advances).
constexpr double kFitSlackMm = 0.01;

// The size is passed separately, so the block's own FontSize is ignored here.
void setFont(IPageSurface& surface, const TextBlock& block, float points)
{
    surface.setFontName(block.FontName);
    surface.setFontSize(points);
    surface.setFontBold(block.FontBold);
    surface.setFontItalic(block.FontItalic);
}

// A separate surface used only to measure, scaled in millimetres like the label rectangles, so the
// measures compare directly with them.
PageSurface measuring(const TextBlock& block, float points)
{
    PageSurface surface;
    surface.setScale(IPageSurface::Scale::Millimetres);
    setFont(surface, block, points);
    return surface;
}

QSizeF measure(const PageSurface& surface, const QString& text)
{
    double width = 0, height = 0;
    surface.textWidth(text, width);
    surface.textHeight(text, height);
    return QSizeF(width, height);
}

// The next size down: whole points, from the block's own size.
float smaller(float points)
{
    // Example: 10.5 gives 10, and 10 gives 9, so a fractional size first drops to the whole number
    // below it.
    const float whole = std::floor(points);
    return whole < points ? whole : points - 1;
}

// Where a block of that width starts in the area, as its alignment puts it.
double alignedX(const QRectF& area, double width, int alignment)
{
    // Example: in an area from 10 to 60 mm, a block 20 mm wide starts at 25 when centred and at 40
    // when right-aligned. Any other alignment value starts at the left.
    switch (alignment) {
    case TextBlock::Right:
        return area.right() - width;
    case TextBlock::Centred:
        return area.center().x() - width / 2;
    default:
        return area.left();
    }
}

QString plural(int n, const char* one, const char* many)
{
    // Only counts above 1 take the plural form, so 0 takes the singular.
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

} // namespace

// Example: with 21 labels per sheet, a first label of 30 becomes 21. With a model of no labels it
// stays 1. A blank sender leaves the stamp height at 0, so no room is kept for it.
LabelSheet::LabelSheet(Setup setup) : m_setup(std::move(setup))
{
    m_setup.first = std::clamp(m_setup.first, 1, std::max(1, m_setup.model.count()));
    if (m_setup.stamp && !EnvelopeRenderer::isBlank(m_setup.sender.Text))
        m_stampHeight = measure(measuring(m_setup.sender, StampPoints), m_setup.sender.Text).height();
}

QRectF LabelSheet::addressArea(const QRectF& label) const
{
    // Example: an L7160 label of 63.5 × 38.1 leaves 55.5 × 30.1; a stamp 2.5 mm high takes a
    // further 3.5 mm, leaving 26.6.
    QRectF area = label.adjusted(MarginMm, MarginMm, -MarginMm, -MarginMm);
    if (m_stampHeight > 0)
        area.setTop(area.top() + m_stampHeight + StampGapMm);
    return area;
}

// The cache can be keyed by the text alone because the setup cannot change after construction.
LabelSheet::Fit LabelSheet::fit(const QString& text) const
{
    // Every label of a series is laid out twice (checked, then printed) and
    // many addresses repeat: each text is measured once.
    if (const auto known = m_fits.constFind(text); known != m_fits.cend())
        return known.value();
    const Fit found = search(text);
    m_fits.insert(text, found);
    return found;
}

LabelSheet::Fit LabelSheet::search(const QString& text) const
{
    Fit fit;
    const float own = m_setup.recipientStyle.FontSize;
    fit.points = own;
    if (EnvelopeRenderer::isBlank(text) || m_setup.model.count() <= 0)
        return fit;
    // Every label of a model has the same size, so label 0's area stands for all of them.
    const QRectF area = addressArea(m_setup.model.labelRect(0));
    QSizeF size;
    auto fitsAt = [&](float points) {
        size = measure(measuring(m_setup.recipientStyle, points), text);
        return size.width() <= area.width() + kFitSlackMm && size.height() <= area.height() + kFitSlackMm;
    };
    if (fitsAt(own))
        return fit;
    // Below the block's own size, whole points down to the smallest. A text
    // grows with its size: the largest that fits is looked for from where
    // the first measure puts it, by steps that double, then by halving.
    const int low = int(std::ceil(SmallestPoints));
    // fits always holds a size known to fit (or low - 1), and fails one known not to. Worked
    // guard: an own size of 7 gives fails = 7, so no whole size from 7 up to below 7 exists.
    int fits = low - 1, fails = int(smaller(own)) + 1; // known to fit, known not to
    if (fails - 1 < low)
        return unfit(fit, area, size);
    QSizeF failed = size;
    auto decide = [&](int points) {
        if (fitsAt(float(points)))
            return fits = points, true;
        failed = size;
        fails = points;
        return false;
    };
    const double scale = std::min(area.width() / std::max(size.width(), 1e-6),
                                  area.height() / std::max(size.height(), 1e-6));
    // Example: own 12 pt, text 80 mm wide in a 55.5 mm area; scale 0.694 gives floor(8.33) = 8,
    // within the range 7 to 11.
    const int estimate = std::clamp(int(std::floor(own * scale)), low, fails - 1);
    const bool up = decide(estimate);
    // Gallops from the estimate in doubling steps until a result flips. Example: 8 fits, 9 fits,
    // then 11 fails, which leaves fits = 9 and fails = 11; bisection then tries 10.
    for (int step = 1; fails - fits > 1; step *= 2) {
        const int next = up ? fits + step : fails - step;
        if (next >= fails || next <= fits || decide(next) != up)
            break;
    }
    while (fails - fits > 1)
        decide(fits + (fails - fits) / 2);
    if (fits >= low) {
        fit.points = float(fits);
        return fit;
    }
    // Nothing from the smallest size up fits, so the loops ended on fails = low, and failed is the
    // measure taken at that size.
    fit.points = float(low);
    return unfit(fit, area, failed);
}

LabelSheet::Fit LabelSheet::unfit(Fit fit, const QRectF& area, const QSizeF& size) const
{
    fit.fits = false;
    QStringList reasons;
    // Rounds the overflow up to whole millimetres: 12.3 mm over gives "trop large de 13 mm".
    if (const double wide = size.width() - area.width(); wide > kFitSlackMm)
        reasons << QStringLiteral("trop large de %1 mm").arg(int(std::ceil(wide)));
    if (const double high = size.height() - area.height(); high > kFitSlackMm) {
        double oneLine = 0;
        measuring(m_setup.recipientStyle, fit.points).textHeight(QStringLiteral("X"), oneLine);
        // The overflow is counted in lines of one "X": 7 mm over with 4 mm lines gives ceil(1.75)
        // = 2 lines. A zero line height falls back to 1.
        const int lines = oneLine > 0 ? int(std::ceil(high / oneLine)) : 1;
        reasons << plural(lines, "ligne de trop", "lignes de trop");
    }
    fit.reason = reasons.join(QStringLiteral(", "));
    return fit;
}

LabelSheet::Place LabelSheet::placeOf(int recipient) const
{
    const int perSheet = std::max(1, m_setup.model.count());
    // Example: 21 labels per sheet and first label 19; recipient 0 goes to slot 18 (sheet 0, label
    // 18), and recipient 3 to slot 21 (sheet 1, label 0).
    const int slot = m_setup.first - 1 + recipient;
    return Place{slot / perSheet, slot % perSheet};
}

int LabelSheet::sheetCount(int recipients) const
{
    // The sheet count is the last recipient's sheet plus one, so in the example above 4 recipients
    // take 2 sheets.
    return recipients > 0 ? placeOf(recipients - 1).sheet + 1 : 0;
}

void LabelSheet::layOutLabel(IPageSurface& surface, const QRectF& label, const QString& text) const
{
    // The stamp is drawn on every label, even one left without an address.
    if (m_stampHeight > 0) {
        const QRectF inside = label.adjusted(MarginMm, MarginMm, -MarginMm, -MarginMm);
        setFont(surface, m_setup.sender, StampPoints);
        double width = 0;
        surface.textWidth(m_setup.sender.Text, width);
        mEnvelopeLayout::PrintTextBlock(surface, alignedX(inside, width, m_setup.sender.Alignment), inside.top(),
                                        m_setup.sender.Text, m_setup.sender.Alignment);
    }
    if (EnvelopeRenderer::isBlank(text))
        return;
    const QRectF area = addressArea(label);
    setFont(surface, m_setup.recipientStyle, fit(text).points);
    double width = 0, height = 0;
    surface.textWidth(text, width);
    surface.textHeight(text, height);
    // Centred down the area; one too high starts at its top, so its first lines show.
    const double y = area.top() + std::max(0.0, (area.height() - height) / 2);
    mEnvelopeLayout::PrintTextBlock(surface, alignedX(area, width, m_setup.recipientStyle.Alignment), y, text,
                                    m_setup.recipientStyle.Alignment);
}

void LabelSheet::layOutSheet(IPageSurface& surface, const QList<SeriesRecipient>& recipients, int sheet,
                             const QPointF& offset, bool outlines) const
{
    surface.setScale(IPageSurface::Scale::Millimetres);
    const int perSheet = std::max(1, m_setup.model.count());
    // The recipients of this sheet are a run of the list.
    const int firstSlot = sheet * perSheet - (m_setup.first - 1);
    for (int label = 0; label < m_setup.model.count(); ++label) {
        const QRectF rect = m_setup.model.labelRect(label).translated(offset);
        if (outlines) {
            const QLineF edges[] = {{rect.topLeft(), rect.topRight()}, {rect.topRight(), rect.bottomRight()},
                                    {rect.bottomRight(), rect.bottomLeft()}, {rect.bottomLeft(), rect.topLeft()}};
            for (const QLineF& edge : edges)
                surface.drawLine(edge, kOutlinePenMm);
        }
        const int recipient = firstSlot + label;
        if (recipient >= 0 && recipient < recipients.size())
            layOutLabel(surface, rect, recipients.at(recipient).text);
    }
}

PageDescription LabelSheet::previewSheet(const QList<SeriesRecipient>& recipients, int sheet) const
{
    PageSurface surface;
    layOutSheet(surface, recipients, sheet, QPointF(), true);
    PageDescription page = surface.takePage();
    page.setPaper(QSizeF(LabelModel::PaperWidthMm, LabelModel::PaperHeightMm));
    return page;
}

// Example: a landscape shift of (2, 3) becomes (3, -2) at 90 and (-3, 2) at 270. Any other
// rotation, such as 0 or -1, is treated as 90.
QPointF LabelSheet::uprightShift(const QPointF& landscapeShift, int landscapeRotation)
{
    // Turned by 90, a landscape page's right is the paper's top and its
    // bottom the paper's right; by 270, its right is the paper's bottom and
    // its bottom the paper's left.
    if (landscapeRotation == 270)
        return QPointF(-landscapeShift.y(), landscapeShift.x());
    return QPointF(landscapeShift.y(), -landscapeShift.x());
}

SeriesJob::Result LabelSheet::print(IPrinter& printer, const QList<SeriesRecipient>& recipients,
                                    const SeriesJob::Progress& progress) const
{
    const int sheets = sheetCount(int(recipients.size()));
    // Nothing is started when there are no recipients or when the model fails the sheet check.
    if (sheets == 0 || !m_setup.model.isSheet())
        return SeriesJob::Result::NotSent;
    const QPointF offset = uprightShift(m_setup.shift, printer.landscapeRotation());
    // The first half of the progress steps covers laying out the sheets; the rest is left to
    // endDocument.
    const int steps = 2 * sheets;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        // A failed step is skipped and the sheet goes on, as for envelopes.
        if (sheet > 0)
            printer.newPage();
        // Orientation and paper size are set again for every page, before anything is drawn on it.
        printer.setOrientation(IPrinter::Portrait);
        printer.setPaperSize(deviceCodes::PaperA4);
        layOutSheet(printer, recipients, sheet, offset, m_setup.outlines);
        // A refusal from progress aborts the whole document, not just the current sheet.
        if (progress && !progress(sheet + 1, steps)) {
            printer.abortDoc();
            return SeriesJob::Result::Cancelled;
        }
    }
    return SeriesJob::endDocument(printer, jobTitle(int(recipients.size())), sheets, steps, progress);
}

QString LabelSheet::jobTitle(int labels)
{
    return QStringLiteral("Série de ") + plural(labels, "étiquette", "étiquettes");
}

QString LabelSheet::sentText(const JobOutcome& outcome, int labels)
{
    const QString many = plural(labels, "étiquette", "étiquettes");
    // The past participle agrees with the number of labels: one "enregistrée", several
    // "enregistrées".
    const QString s = labels > 1 ? QStringLiteral("s") : QString();
    if (!outcome.file.isEmpty())
        return QStringLiteral("%1 enregistrée%2 dans « %3 ».").arg(many, s, QDir::toNativeSeparators(outcome.file));
    return QStringLiteral("%1 envoyée%2 à l'imprimante « %3 » (travail %4).")
        .arg(many, s, outcome.printer)
        .arg(outcome.jobId);
}

QString LabelSheet::failureText(const JobOutcome& outcome)
{
    // The reasons are the envelopes' own; only what was not printed differs.
    QString text = SeriesJob::failureText(outcome);
    // Relies on SeriesJob's exact wording; if that text differs, the message is returned
    // unchanged.
    text.replace(QStringLiteral("Les enveloppes n'ont"), QStringLiteral("Les étiquettes n'ont"));
    return text;
}
