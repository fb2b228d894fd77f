#include "EnvelopePrinting.h"

#include "EnvelopeFormats.h"
#include "SettingsText.h"
#include "cTextBox.h"
#include "frmMainUi.h"
#include "platform/IPrinter.h"
#include "platform/mEnvelopeLayout.h"
#include "system/SystemMessageBox.h"

#include <QComboBox>
#include <QLabel>

namespace {

// Only spaces count as blank: a block of line breaks is printed.
bool isBlank(const QString& text)
{
    for (const QChar c : text)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

void setFont(IPrinter& printer, const TextBlock& block)
{
    // Each one on its own: a font the printer lacks still gets its size.
    printer.setFontName(block.FontName);
    printer.setFontSize(block.FontSize);
    printer.setFontBold(block.FontBold);
    printer.setFontItalic(block.FontItalic);
}

} // namespace

namespace EnvelopePrinting {

void print(frmMainUi& ui, IPrinter& printer, QWidget* owner)
{
    const TextBlock recipient = ui.txtDestinataire->block();
    const TextBlock sender = ui.txtExpediteur->block();
    if (isBlank(recipient.Text) && isBlank(sender.Text)) {
        SystemMessageBox::show(owner, QStringLiteral("Indiquez une adresse destinataire et/ou un tampon-expéditeur."));
        return;
    }
    // Only a hand-edited settings file leaves no format selected.
    const int index = ui.cboFormat->currentIndex();
    if (!EnvelopeFormats::isValid(index)) {
        SystemMessageBox::show(owner, QStringLiteral("Choisissez un format d'enveloppe."));
        return;
    }
    const EnvelopeFormats::Format& format = EnvelopeFormats::Table.at(index);

    printer.setOrientation(IPrinter::Landscape);

    // The envelope's own size, or an A4 sheet with the envelope where it lies
    // when fed: shifted right, or down on printers that turn landscape pages
    // by 270 degrees.
    int offsetX = 0, offsetY = 0;
    int kept = 0;
    const bool taken = printer.setPaperSize(format.paperSize) && printer.paperSize(kept) && kept == format.paperSize;
    if (!taken) {
        printer.setPaperSize(EnvelopeFormats::PaperA4);
        const int rotation = SettingsText::leadingNumber(ui.lblImprimante->property("tag").toString());
        if (rotation == 270)
            offsetY = format.a4OffsetY;
        else
            offsetX = format.a4OffsetX;
    }

    // From here on a failed step is skipped and printing goes on.
    printer.setScale(IPrinter::Scale::Millimetres);

    if (!isBlank(sender.Text)) {
        setFont(printer, sender);
        mEnvelopeLayout::PrintTextBlock(printer, offsetX + 10, offsetY + 10, sender.Text, sender.Alignment);
    }

    if (!isBlank(recipient.Text)) {
        setFont(printer, recipient);
        double x = 0, y = 0;
        mEnvelopeLayout::PlaceRecipientBlock(printer, recipient.Text, format.widthMm, format.heightMm, x, y);
        mEnvelopeLayout::PrintTextBlock(printer, x + offsetX, y + offsetY, recipient.Text, recipient.Alignment);
    }

    printer.endDoc();
}

} // namespace EnvelopePrinting
