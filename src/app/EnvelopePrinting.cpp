#include "app/EnvelopePrinting.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeRenderer.h"
#include "core/EnvelopeWindow.h"
#include "core/EnvoloSettings.h"
#include "core/IEnvelopeState.h"
#include "core/PdfDestination.h"
#include "dialogs/PdfOutputFile.h"
#include "dialogs/frmMsgBox.h"
#include "platform/IPrinter.h"
#include "system/widgets/SystemMessageBox.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace {

// A recipient too large for the window it is placed in: true when the user
// prints all the same.
bool printDespiteWindow(const TextBlock& recipient, int format, const RecipientPlacement& placement, QWidget* owner)
{
    if (placement.mode != RecipientPlacement::Window)
        return true;
    const QString overflow = EnvelopeWindow::overflowText(EnvelopeWindow::overflow(recipient, format));
    if (overflow.isEmpty())
        return true;
    frmMsgBox box(owner);
    box.setPictureType(2);
    box.setFormType(3);
    box.setMessage(overflow + QStringLiteral("\r\n\r\nImprimer l'enveloppe quand même ?"));
    box.exec();
    return box.Tag() == QLatin1String("1");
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
    case Failure::FileNotWritten:
        return QStringLiteral("L'enveloppe n'a pas été enregistrée : %1.")
            .arg(PdfDestination::problemText(outcome.file, outcome.fileProblem));
    }
    return QString();
}

void print(const IEnvelopeState& state, IPrinter& printer, EnvoloSettings& settings, QWidget* owner)
{
    const TextBlock recipient = state.block(BlockRole::Recipient);
    const TextBlock sender = state.block(BlockRole::Sender);
    if (EnvelopeRenderer::isBlank(recipient.Text) && EnvelopeRenderer::isBlank(sender.Text)) {
        SystemMessageBox::show(owner, QStringLiteral("Indiquez une adresse destinataire et/ou un tampon-expéditeur."));
        return;
    }
    // Only a hand-edited settings file leaves no format selected.
    const int index = state.format();
    if (!EnvelopeFormats::isValid(index)) {
        SystemMessageBox::show(owner, QStringLiteral("Choisissez un format d'enveloppe."));
        return;
    }
    const RecipientPlacement placement = settings.recipientPlacement();
    if (!printDespiteWindow(recipient, index, placement, owner))
        return;
    const QPointF offset = EnvelopePage::prepare(printer, index, state.landscapeRotation(), settings);

    // From here on a failed step is skipped and printing goes on.
    EnvelopeRenderer::layOut(printer, sender, recipient, index, offset, placement);
    finishPage(printer, settings, owner);
}

void finishPage(IPrinter& printer, EnvoloSettings& settings, QWidget* owner)
{
    if (printer.printsToFile())
        printer.setOutputFile(PdfOutputFile::ask(settings, owner, QStringLiteral("Enregistrer l'enveloppe"),
                                                 QStringLiteral("Enveloppe.pdf"), printer.guardedFiles()));
    // The page is on its way; whether it arrived is told when it is known. A
    // job accepted says nothing more: its progress is the print server's.
    printer.setJobObserver([owner = QPointer<QWidget>(owner)](const JobOutcome& outcome) {
        if (!outcome.ok())
            SystemMessageBox::show(owner, failureText(outcome));
    });
    printer.endDoc();
}

} // namespace EnvelopePrinting
