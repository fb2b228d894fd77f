#include "core/MainSettings.h"

#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvoloSettings.h"
#include "core/Envelope.h"
#include "core/PaperBins.h"
#include "core/SettingsText.h"
#include "platform/IPrinter.h"

namespace {

// Takes FontName, FontSize, FontBold and FontItalique, each only when it is
// not empty; stops at the first value that is not what its key holds.
bool restoreFont(Envelope& envelope, BlockRole role, const EnvoloSettings::BlockKeys& keys)
{
    TextBlock& block = envelope.block(role);
    if (!keys.fontName.isEmpty())
        block.FontName = keys.fontName;
    if (!keys.fontSize.isEmpty()) {
        const auto points = SettingsText::toSingle(keys.fontSize);
        if (!points || *points <= 0.0f)
            return false;
        block.FontSize = *points;
    }
    const struct
    {
        const QString& text;
        bool TextBlock::*flag;
    } flags[] = {{keys.fontBold, &TextBlock::FontBold}, {keys.fontItalic, &TextBlock::FontItalic}};
    for (const auto& flag : flags) {
        if (flag.text.isEmpty())
            continue;
        const auto value = SettingsText::toBoolean(flag.text);
        if (!value)
            return false;
        block.*flag.flag = *value;
    }
    return true;
}

void restoreAlignment(Envelope& envelope, BlockRole role, const QString& text)
{
    envelope.block(role).Alignment = TextBlock::alignmentFrom(SettingsText::leadingNumber(text));
}

// The bin the current printer has set.
bool takePrintersBin(Envelope& envelope, const IPrinter& printer)
{
    int code = 0;
    if (!printer.paperBin(code))
        return false;
    envelope.paperBin = code;
    return true;
}

} // namespace

namespace MainSettings {

bool restorePrinter(Envelope& envelope, IPrinter& printer, const EnvoloSettings& settings)
{
    const QString remembered = settings.printer();
    envelope.printer = remembered;

    bool found = false;
    if (!remembered.isEmpty()) {
        for (const auto& entry : printer.printers())
            if (entry.deviceName == remembered) {
                found = printer.setCurrent(entry.deviceName);
                break;
            }
    }

    if (found) {
        // A remembered bin is applied as well as shown, so the envelope goes
        // out from the bin the window names. With none remembered the window
        // names the printer's default bin, which the printer keeps.
        QString tag = settings.paperBin();
        const bool remembered = !tag.isEmpty();
        if (!remembered)
            tag = QString::number(PaperBins::Auto);
        const auto code = SettingsText::toInteger(tag);
        if (!code)
            return false;
        if (!remembered || printer.hasPaperBin(*code)) {
            if (remembered)
                printer.setPaperBin(*code);
            envelope.paperBin = *code;
        } else if (!takePrintersBin(envelope, printer)) {
            // A bin the printer no longer has: its own default bin is used and shown.
            return false;
        }
    } else {
        if (!printer.hasCurrent())
            return false;
        envelope.printer = printer.deviceName();
        if (!takePrintersBin(envelope, printer))
            return false;
    }

    envelope.landscapeRotation = printer.landscapeRotation();
    return true;
}

void restoreSenderText(Envelope& envelope, const EnvoloSettings& settings)
{
    envelope.sender.Text = settings.senderText();
}

bool restoreFormatAndBlocks(Envelope& envelope, const EnvoloSettings& settings)
{
    if (const auto custom = CustomEnvelope::stored(settings))
        envelope.customMm = *custom;
    const int format = SettingsText::leadingNumber(settings.envelope());
    // The envelope of the user's own size only with its size.
    const bool custom = format == CustomEnvelope::Index && !envelope.customMm.isEmpty();
    if (format < -1 || (format >= EnvelopeFormats::Count && !custom))
        return false;
    envelope.format = format;

    const EnvoloSettings::BlockKeys recipient = settings.block(BlockRole::Recipient);
    restoreAlignment(envelope, BlockRole::Recipient, recipient.alignment);
    if (!restoreFont(envelope, BlockRole::Recipient, recipient))
        return false;

    const EnvoloSettings::BlockKeys sender = settings.block(BlockRole::Sender);
    if (!sender.alignment.isEmpty())
        restoreAlignment(envelope, BlockRole::Sender, sender.alignment);
    return restoreFont(envelope, BlockRole::Sender, sender);
}

EnvoloSettings::Error save(const Envelope& envelope, EnvoloSettings& settings)
{
    return settings.saveFormatAndBlocks(envelope.format, envelope.recipient, envelope.sender);
}

} // namespace MainSettings
