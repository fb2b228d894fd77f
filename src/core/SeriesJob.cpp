#include "core/SeriesJob.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeRenderer.h"
#include "core/EnvelopeWindow.h"
#include "core/PdfDestination.h"
#include "core/mEnvelopeLayout.h"
#include "platform/IPrinter.h"
#include "platform/JobSink.h"
#include "platform/PageSurface.h"

#include <QDir>
#include <QRectF>

#include <cmath>

namespace {

// The margin the layout keeps from the right and bottom edges, and the
// sender stamp from the top and left ones.
constexpr double kMarginMm = 10;

PageSurface measuring(const TextBlock& block)
{
    PageSurface surface;
    surface.setScale(IPageSurface::Scale::Millimetres);
    surface.setFontName(block.FontName);
    surface.setFontSize(block.FontSize);
    surface.setFontBold(block.FontBold);
    surface.setFontItalic(block.FontItalic);
    return surface;
}

QRectF blockRect(const PageSurface& surface, const QString& text, const QPointF& corner)
{
    double width = 0, height = 0;
    surface.textWidth(text, width);
    surface.textHeight(text, height);
    return QRectF(corner, QSizeF(width, height));
}

QString plural(int n, const char* one, const char* many)
{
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
    Fit fit;
    if (!EnvelopeFormats::isValid(m_setup.envelope.format) || EnvelopeRenderer::isBlank(text))
        return fit;
    const EnvelopeFormats::Format& f = EnvelopeFormats::Table.at(m_setup.envelope.format);
    const PageSurface surface = measuring(m_setup.envelope.recipient);
    const std::optional<QPointF> corner = m_setup.envelope.placement.fixedCorner(m_setup.envelope.format);
    if (corner && m_setup.envelope.placement.mode == RecipientPlacement::Window) {
        // Behind a window, the window's edges are what the block must keep to.
        const EnvelopeWindow::Overflow out = EnvelopeWindow::overflow(recipientBlock(text), m_setup.envelope.format);
        QStringList reasons;
        if (out.widthMm > 0) {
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
    double x = 0, y = 0;
    if (corner) {
        x = corner->x();
        y = corner->y();
    } else if (!mEnvelopeLayout::PlaceRecipientBlock(surface, text, f.widthMm, f.heightMm, x, y)) {
        return fit;
    }
    const QRectF recipient = blockRect(surface, text, QPointF(x, y));

    QStringList reasons;
    if (x < kMarginMm) {
        fit.overflowMm = int(std::ceil(kMarginMm - x));
        reasons << QStringLiteral("dépasse de %1 mm à gauche").arg(fit.overflowMm);
    }
    if (y < kMarginMm) {
        double oneLine = 0;
        surface.textHeight(QStringLiteral("X"), oneLine);
        fit.extraLines = oneLine > 0 ? int(std::ceil((kMarginMm - y) / oneLine)) : 1;
        reasons << plural(fit.extraLines, "ligne de trop", "lignes de trop");
    }
    if (m_setup.envelope.placement.mode == RecipientPlacement::Free) {
        // A place the user gave may put the block past the other edges too.
        if (const double right = recipient.right() - (f.widthMm - kMarginMm); right > 0.05)
            reasons << QStringLiteral("dépasse de %1 mm à droite").arg(int(std::ceil(right)));
        if (const double bottom = recipient.bottom() - (f.heightMm - kMarginMm); bottom > 0.05)
            reasons << QStringLiteral("dépasse de %1 mm en bas").arg(int(std::ceil(bottom)));
    }
    if (!EnvelopeRenderer::isBlank(m_setup.envelope.sender.Text)) {
        const PageSurface stamp = measuring(m_setup.envelope.sender);
        if (blockRect(stamp, m_setup.envelope.sender.Text, QPointF(kMarginMm, kMarginMm)).intersects(recipient)) {
            fit.overlapsSender = true;
            reasons << QStringLiteral("chevauche le tampon de l'expéditeur");
        }
    }
    fit.fits = reasons.isEmpty();
    fit.reason = reasons.join(QStringLiteral(", "));
    return fit;
}

PageDescription SeriesJob::preview(const QString& text) const
{
    return EnvelopeRenderer::render(m_setup.envelope.sender, recipientBlock(text), m_setup.envelope.format, m_setup.envelope.placement);
}

void SeriesJob::layOutPage(IPrinter& printer, const TextBlock& recipient) const
{
    const QPointF offset = EnvelopePage::prepare(printer, m_setup.envelope.format, printer.landscapeRotation(), m_setup.shift);
    EnvelopeRenderer::layOut(printer, m_setup.envelope.sender, recipient, m_setup.envelope.format, offset, m_setup.envelope.placement);
}

SeriesJob::Result SeriesJob::print(IPrinter& printer, const QList<SeriesRecipient>& recipients,
                                   const Progress& progress) const
{
    if (recipients.isEmpty() || !EnvelopeFormats::isValid(m_setup.envelope.format))
        return Result::NotSent;
    const int pages = int(recipients.size());
    const int steps = 2 * pages;
    for (int i = 0; i < pages; ++i) {
        // A failed step is skipped and the page goes on, as for one envelope.
        if (i > 0)
            printer.newPage();
        layOutPage(printer, recipientBlock(recipients.at(i).text));
        if (progress && !progress(i + 1, steps)) {
            printer.abortDoc();
            return Result::Cancelled;
        }
    }
    printer.setDocumentTitle(jobTitle(pages));
    bool stopped = false;
    if (progress)
        printer.setRenderProgress([&](int done, int) { return !(stopped = !progress(pages + done, steps)); });
    const bool sent = printer.endDoc();
    printer.setRenderProgress({});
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
    case Failure::FileNotWritten:
        return QStringLiteral("Les enveloppes n'ont pas été enregistrées : %1.")
            .arg(PdfDestination::problemText(outcome.file, outcome.fileProblem));
    }
    return QString();
}
