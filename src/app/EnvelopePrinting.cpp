#include "app/EnvelopePrinting.h"

#include "core/Envelope.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeRenderer.h"
#include "core/EnvelopeWindow.h"
#include "core/EnvoloSettings.h"
#include "core/PdfDestination.h"
#include "core/SeriesJob.h"
#include "dialogs/PdfOutputFile.h"
#include "dialogs/frmMsgBox.h"
#include "platform/IPrinter.h"
#include "platform/ITextSurface.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDir>
#include <QPointF>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

namespace {

// What is wrong with where the layout put the recipient: too large for the
// window it is placed in, or running off the envelope from the place the
// user gave.
QString placementFault(const Envelope& envelope, const EnvelopeRenderer::Blocks& blocks)
{
    if (!blocks.recipient)
        return QString();
    if (envelope.placement.mode == RecipientPlacement::Window)
        return EnvelopeWindow::overflowText(EnvelopeWindow::overflow(
            blocks.recipient->size(), ITextSurface::lines(envelope.recipient.Text).size(), envelope.format));
    if (envelope.placement.mode != RecipientPlacement::Free)
        return QString();
    const SeriesJob::Fit fit = SeriesJob::fit(envelope, blocks);
    return fit.fits ? QString()
                    : QStringLiteral("À la position choisie, l'adresse ne tient pas sur l'enveloppe : %1.").arg(fit.reason);
}

// A recipient placed where it does not fit: true when the user prints all the same.
bool printDespitePlacement(const Envelope& envelope, const EnvelopeRenderer::Blocks& blocks, QWidget* owner)
{
    const QString overflow = placementFault(envelope, blocks);
    if (overflow.isEmpty())
        return true;
    return frmMsgBox::ask(owner, frmMsgBox::Icon::Warning, frmMsgBox::Buttons::YesNo,
                          overflow + QStringLiteral("\r\n\r\nImprimer l'enveloppe quand même ?"))
           == frmMsgBox::Reply::Yes;
}

} // namespace

namespace EnvelopePrinting {

QString failureText(const JobOutcome& outcome)
{
    using Failure = JobOutcome::Failure;
    switch (outcome.failure) {
    case Failure::None:
        return QString();
    case Failure::ServerUnreachable:
        return QStringLiteral("L'enveloppe n'a pas été imprimée : le serveur d'impression ne répond pas.");
    case Failure::PrinterGone:
        return QStringLiteral("L'enveloppe n'a pas été imprimée : l'imprimante « %1 » n'existe plus.")
            .arg(outcome.printer);
    case Failure::NotAccepting:
        return QStringLiteral("L'enveloppe n'a pas été imprimée : l'imprimante « %1 » n'accepte pas de travaux "
                              "pour le moment.")
            .arg(outcome.printer);
    case Failure::Refused:
        return QStringLiteral("L'enveloppe n'a pas été imprimée : le serveur d'impression a refusé le travail.");
    case Failure::NotSpooled:
        return QStringLiteral("L'enveloppe n'a pas été imprimée : %1").arg(PdfDestination::spoolText());
    case Failure::FileNotWritten:
        return QStringLiteral("L'enveloppe n'a pas été enregistrée : %1.")
            .arg(PdfDestination::problemText(outcome.file, outcome.fileProblem));
    }
    return QString();
}

QString jobTitle(const QString& recipient)
{
    // Print queues show a job's name on one short line.
    constexpr int kMaxChars = 80;
    for (const QString& line : recipient.split(QRegularExpression(QStringLiteral("[\\r\\n]+")))) {
        const QString simplified = line.simplified();
        if (!simplified.isEmpty())
            return QStringLiteral("Enveloppe – ") + simplified.left(kMaxChars);
    }
    return QStringLiteral("Enveloppe");
}

QString sentText(const JobOutcome& outcome)
{
    if (!outcome.file.isEmpty())
        return QStringLiteral("Enveloppe enregistrée dans « %1 ».").arg(QDir::toNativeSeparators(outcome.file));
    return QStringLiteral("Enveloppe envoyée à « %1 » (travail %2).").arg(outcome.printer).arg(outcome.jobId);
}

void print(const Envelope& envelope, IPrinter& printer, EnvoloSettings& settings, QWidget* owner, const Told& told)
{
    const TextBlock& recipient = envelope.recipient;
    const TextBlock& sender = envelope.sender;
    if (EnvelopeRenderer::isBlank(recipient.Text) && EnvelopeRenderer::isBlank(sender.Text)) {
        SystemMessageBox::show(owner, QStringLiteral("Indiquez une adresse destinataire et/ou un tampon-expéditeur."));
        return;
    }
    // Only a hand-edited settings file leaves no format selected.
    if (!envelope.sizeMm()) {
        SystemMessageBox::show(owner, QStringLiteral("Choisissez un format d'enveloppe."));
        return;
    }
    const QPointF offset = EnvelopePage::prepare(printer, envelope, envelope.landscapeRotation,
                                                 EnvelopePage::storedShift(printer, settings));

    // From here on a failed step is skipped and printing goes on. The page
    // is only sent once the user has heard where the recipient went.
    const EnvelopeRenderer::Blocks blocks = EnvelopeRenderer::layOut(printer, envelope, offset);
    if (!printDespitePlacement(envelope, blocks, owner)) {
        printer.abortDoc();
        return;
    }
    printer.setDocumentTitle(jobTitle(recipient.Text));
    finishPage(printer, settings, owner, told);
}

void finishPage(IPrinter& printer, EnvoloSettings& settings, QWidget* owner, const Told& told)
{
    if (printer.printsToFile())
        printer.setOutputFile(PdfOutputFile::ask(settings, owner, QStringLiteral("Enregistrer l'enveloppe"),
                                                 QStringLiteral("Enveloppe.pdf"), printer.guardedFiles()));
    // The page is on its way; whether it arrived is told when it is known. A
    // job accepted is told without stopping the user; what becomes of it
    // afterwards is the print server's to tell.
    printer.setJobObserver([owner = QPointer<QWidget>(owner), told](const JobOutcome& outcome) {
        if (!outcome.ok())
            SystemMessageBox::show(owner, failureText(outcome));
        else if (owner && told)
            told(sentText(outcome));
    });
    printer.endDoc();
}

} // namespace EnvelopePrinting
