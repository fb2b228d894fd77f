#include "app/EnvelopePrinting.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvelopeRenderer.h"
#include "core/IEnvelopeState.h"
#include "platform/IPrinter.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QPointF>
#include <QStandardPaths>

namespace {

// Where a printer that writes files puts this envelope; empty when the user
// cancels.
QString askOutputFile(QWidget* owner)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString path = SaveFileDialog::getSaveFileName(owner, QStringLiteral("Enregistrer l'enveloppe"),
                                                   QDir(folder).filePath(QStringLiteral("Enveloppe.pdf")),
                                                   QStringLiteral("Documents PDF (*.pdf)"));
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}

} // namespace

namespace EnvelopePrinting {

void print(const IEnvelopeState& state, IPrinter& printer, QWidget* owner)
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
    const EnvelopeFormats::Format& format = EnvelopeFormats::Table.at(index);

    printer.setOrientation(IPrinter::Landscape);

    // The envelope's own size, or an A4 sheet with the envelope where it lies
    // when fed: shifted right, or down on printers that turn landscape pages
    // by 270 degrees.
    QPointF offset;
    int kept = 0;
    const bool taken = printer.setPaperSize(format.paperSize) && printer.paperSize(kept) && kept == format.paperSize;
    if (!taken) {
        printer.setPaperSize(EnvelopeFormats::PaperA4);
        if (state.landscapeRotation() == 270)
            offset.setY(format.a4OffsetY);
        else
            offset.setX(format.a4OffsetX);
    }

    // From here on a failed step is skipped and printing goes on.
    EnvelopeRenderer::layOut(printer, sender, recipient, index, offset);
    if (printer.printsToFile())
        printer.setOutputFile(askOutputFile(owner));
    printer.endDoc();
}

} // namespace EnvelopePrinting
