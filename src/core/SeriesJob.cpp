/*
 * Lays out and prints a series of envelopes, one page per recipient, each from a copy of the one
 * Setup with only the recipient text changed. fit(text) renders an envelope off the printer to
 * judge an address. print() instead lays each page out on the printer through layOutPage(), judges
 * it with the static fit() on the blocks the layout placed, and then endDocument() ends the job
 * while forwarding render progress. The progress total is twice the page count: laying out pages
 * fills the first half and rendering fills the second. The text helpers turn counts and a
 * JobOutcome into French messages.
 */
#include "core/SeriesJob.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeRenderer.h"
#include "core/EnvelopeWindow.h"
#include "core/PdfDestination.h"
#include "core/mEnvelopeLayout.h"
#include "platform/IPrinter.h"
#include "platform/ITextSurface.h"
#include "platform/JobSink.h"

#include <QDir>
#include <QRectF>

#include <cmath>

namespace {

QString plural(int n, const char* one, const char* many)
{
    // The plural is taken only for n above 1, so 0 and 1 both stay singular, as in French: 1 gives
    // "1 enveloppe", 24 gives "24 enveloppes".
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n > 1 ? many : one);
}

} // namespace

TextBlock SeriesJob::recipientBlock(const QString& text) const
{
    TextBlock block = m_setup.envelope.recipient;
    block.Text = text;
    return block;
}

SeriesJob::Fit SeriesJob::fit(const QString& text) const
{
    // A blank address is reported as fitting, with a default Fit and no rendering, since there is
    // no block to judge.
    if (EnvelopeRenderer::isBlank(text))
        return Fit();
    Envelope envelope = m_setup.envelope;
    envelope.recipient.Text = text;
    return fit(envelope, EnvelopeRenderer::render(envelope).blocks);
}

SeriesJob::Fit SeriesJob::fit(const Envelope& envelope, const EnvelopeRenderer::Blocks& blocks)
{
    using mEnvelopeLayout::EdgeMargin;
    Fit fit;
    const auto size = envelope.sizeMm();
    // Without a known envelope size or a placed recipient block, the default Fit says it fits and
    // has nothing to report.
    if (!size || !blocks.recipient)
        return fit;
    const QRectF& recipient = *blocks.recipient;
    // Counting at least one line keeps the per-line height below from dividing by zero for an
    // empty text.
    const auto lines = std::max<qsizetype>(1, ITextSurface::lines(envelope.recipient.Text).size());
    QStringList reasons;
    // Window mode takes this path only when the format has a window; otherwise fixedCorner gives
    // nullopt and the block is judged by the edge margins below.
    if (envelope.placement.mode == RecipientPlacement::Window && envelope.placement.fixedCorner(envelope.format)) {
        // Behind a window, the window's edges are what the block must keep to.
        const EnvelopeWindow::Overflow out = EnvelopeWindow::overflow(recipient.size(), lines, envelope.format);
        if (out.widthMm > 0) {
            // Overflow is rounded up to whole millimetres, so 0.3 mm past the window reports 1 mm.
            fit.overflowMm = int(std::ceil(out.widthMm));
            reasons << QStringLiteral("dépasse de la fenêtre de %1 mm à droite").arg(fit.overflowMm);
        }
        if (out.lines > 0) {
            fit.extraLines = out.lines;
            reasons << plural(out.lines, "ligne de trop pour la fenêtre", "lignes de trop pour la fenêtre");
        }
        fit.fits = reasons.isEmpty();
        fit.reason = reasons.join(QStringLiteral(", "));
        return fit;
    }
    if (recipient.x() < EdgeMargin) {
        fit.overflowMm = int(std::ceil(EdgeMargin - recipient.x()));
        reasons << QStringLiteral("dépasse de %1 mm à gauche").arg(fit.overflowMm);
    }
    if (recipient.y() < EdgeMargin) {
        const double oneLine = recipient.height() / double(lines);
        // Lines past the top are counted by the block's average line height: a 30 mm block of 5
        // lines at y = 4, with a 10 mm margin, gives ceil(6 / 6) = 1 line. A zero-height block
        // counts one.
        fit.extraLines = oneLine > 0 ? int(std::ceil((EdgeMargin - recipient.y()) / oneLine)) : 1;
        reasons << plural(fit.extraLines, "ligne de trop", "lignes de trop");
    }
    if (envelope.placement.mode == RecipientPlacement::Free) {
        // A place the user gave may put the block past the other edges too.
        if (const double right = recipient.right() - (size->width() - EdgeMargin); right > 0.05)
            reasons << QStringLiteral("dépasse de %1 mm à droite").arg(int(std::ceil(right)));
        if (const double bottom = recipient.bottom() - (size->height() - EdgeMargin); bottom > 0.05)
            reasons << QStringLiteral("dépasse de %1 mm en bas").arg(int(std::ceil(bottom)));
    }
    // Behind a window the early return skips this check, so only the other modes can report
    // overlapping the sender.
    if (blocks.sender && blocks.sender->intersects(recipient)) {
        fit.overlapsSender = true;
        reasons << QStringLiteral("chevauche le tampon de l'expéditeur");
    }
    fit.fits = reasons.isEmpty();
    fit.reason = reasons.join(QStringLiteral(", "));
    return fit;
}

PageDescription SeriesJob::preview(const QString& text) const
{
    Envelope envelope = m_setup.envelope;
    envelope.recipient.Text = text;
    return EnvelopeRenderer::render(envelope).page;
}

SeriesJob::Fit SeriesJob::layOutPage(IPrinter& printer, const TextBlock& recipient) const
{
    Envelope envelope = m_setup.envelope;
    envelope.recipient = recipient;
    const QPointF offset = EnvelopePage::prepare(printer, envelope, printer.landscapeRotation(), m_setup.shift);
    return fit(envelope, EnvelopeRenderer::layOut(printer, envelope, offset));
}

SeriesJob::Result SeriesJob::print(IPrinter& printer, const QList<SeriesRecipient>& recipients,
                                   const Progress& progress, const LaidOut& laidOut) const
{
    if (recipients.isEmpty() || !m_setup.envelope.sizeMm())
        return Result::NotSent;
    const int pages = int(recipients.size());
    const int steps = 2 * pages;
    for (int i = 0; i < pages; ++i) {
        // A failed step is skipped and the page goes on, as for one envelope.
        if (i > 0)
            printer.newPage();
        const Fit fit = layOutPage(printer, recipientBlock(recipients.at(i).text));
        if (laidOut)
            laidOut(i, fit);
        // Progress is asked after each page is laid out. False aborts the document, so nothing
        // laid out so far is sent, and endDocument is never reached.
        if (progress && !progress(i + 1, steps)) {
            printer.abortDoc();
            return Result::Cancelled;
        }
    }
    // Rendering progress starts counting at pages, the layout steps already done.
    return endDocument(printer, jobTitle(pages), pages, steps, progress);
}

SeriesJob::Result SeriesJob::endDocument(IPrinter& printer, const QString& title, int drawn, int steps,
                                         const Progress& progress)
{
    printer.setDocumentTitle(title);
    bool stopped = false;
    if (progress)
        printer.setRenderProgress([&](int done, int) { return !(stopped = !progress(drawn + done, steps)); });
    const bool sent = printer.endDoc();
    // The callback captures locals by reference, so it is cleared before they go out of scope.
    printer.setRenderProgress({});
    // A stop during rendering is reported as Cancelled whatever endDoc returned.
    if (stopped)
        return Result::Cancelled;
    return sent ? Result::Sent : Result::NotSent;
}

QString SeriesJob::jobTitle(int pages)
{
    return QStringLiteral("Série de ") + plural(pages, "enveloppe", "enveloppes");
}

QString SeriesJob::sentText(const JobOutcome& outcome, int pages)
{
    const QString envelopes = plural(pages, "enveloppe", "enveloppes");
    // A file name in the outcome means the series was saved to a file; otherwise it went to a
    // printer. The participle takes an "s" only when there is more than one page.
    if (!outcome.file.isEmpty())
        return QStringLiteral("%1 enregistrée%2 dans « %3 ».")
            .arg(envelopes, pages > 1 ? QStringLiteral("s") : QString(), QDir::toNativeSeparators(outcome.file));
    return QStringLiteral("%1 envoyée%2 à l'imprimante « %3 » (travail %4).")
        .arg(envelopes, pages > 1 ? QStringLiteral("s") : QString(), outcome.printer)
        .arg(outcome.jobId);
}

QString SeriesJob::failureText(const JobOutcome& outcome)
{
    using Failure = JobOutcome::Failure;
    const QString notPrinted = QStringLiteral("Les enveloppes n'ont pas été imprimées : ");
    switch (outcome.failure) {
    case Failure::None:
        return QString();
    case Failure::ServerUnreachable:
        return notPrinted + QStringLiteral("le serveur d'impression ne répond pas.");
    case Failure::PrinterGone:
        return notPrinted + QStringLiteral("l'imprimante « %1 » n'existe plus.").arg(outcome.printer);
    case Failure::NotAccepting:
        return notPrinted + QStringLiteral("l'imprimante « %1 » n'accepte pas de travaux pour le moment.")
                                .arg(outcome.printer);
    case Failure::Refused:
        return notPrinted + QStringLiteral("le serveur d'impression a refusé le travail.");
    case Failure::NotSpooled:
        return notPrinted + PdfDestination::spoolText();
    case Failure::FileNotWritten:
        return QStringLiteral("Les enveloppes n'ont pas été enregistrées : %1.")
            .arg(PdfDestination::problemText(outcome.file, outcome.fileProblem));
    }
    // Reached only for a failure value none of the cases above handles.
    return QString();
}
