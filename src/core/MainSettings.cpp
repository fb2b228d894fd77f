#include "core/MainSettings.h"

#include "core/EnvelopeFormats.h"
#include "core/EnvoloSettings.h"
#include "core/IEnvelopeState.h"
#include "core/PaperBins.h"
#include "core/SettingsText.h"
#include "platform/IPrinter.h"

namespace {

// Takes FontName, FontSize, FontBold and FontItalique, each only when it is
// not empty; stops at the first value that is not what its key holds.
bool restoreFont(IEnvelopeState& state, BlockRole role, const EnvoloSettings::BlockKeys& keys)
{
    TextBlock style = state.block(role);
    if (!keys.fontName.isEmpty()) {
        style.FontName = keys.fontName;
        state.setBlockStyle(role, style);
    }
    if (!keys.fontSize.isEmpty()) {
        const auto points = SettingsText::toSingle(keys.fontSize);
        if (!points || *points <= 0.0f)
            return false;
        style.FontSize = *points;
        state.setBlockStyle(role, style);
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
        style.*flag.flag = *value;
        state.setBlockStyle(role, style);
    }
    return true;
}

void restoreAlignment(IEnvelopeState& state, BlockRole role, const QString& text)
{
    TextBlock style = state.block(role);
    style.Alignment = TextBlock::alignmentFrom(SettingsText::leadingNumber(text));
    state.setBlockStyle(role, style);
}

// The bin the current printer has set, shown with its name.
bool showPrintersBin(IEnvelopeState& state, const IPrinter& printer)
{
    int code = 0;
    if (!printer.paperBin(code))
        return false;
    state.setPaperBinTag(QString::number(code));
    state.setPaperBinText(PaperBins::PaperBinName(static_cast<std::int16_t>(code)));
    return true;
}

} // namespace

namespace MainSettings {

bool restorePrinter(IEnvelopeState& state, IPrinter& printer, const EnvoloSettings& settings)
{
    const QString remembered = settings.printer();
    state.setPrinterText(remembered);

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
        if (!code) {
            state.setPaperBinTag(tag);
            return false;
        }
        if (!remembered || printer.hasPaperBin(*code)) {
            if (remembered)
                printer.setPaperBin(*code);
            state.setPaperBinTag(tag);
            state.setPaperBinText(PaperBins::PaperBinName(*code));
        } else if (!showPrintersBin(state, printer)) {
            // A bin the printer no longer has: its own default bin is used and shown.
            return false;
        }
    } else {
        if (!printer.hasCurrent())
            return false;
        state.setPrinterText(printer.deviceName());
        if (!showPrintersBin(state, printer))
            return false;
    }

    state.setLandscapeRotation(printer.landscapeRotation());
    state.showFeedingInstructions();
    return true;
}

void restoreSenderText(IEnvelopeState& state, const EnvoloSettings& settings)
{
    state.setBlockText(BlockRole::Sender, settings.senderText());
}

bool restoreFormatAndBlocks(IEnvelopeState& state, const EnvoloSettings& settings)
{
    const int format = SettingsText::leadingNumber(settings.envelope());
    if (format < -1 || format >= EnvelopeFormats::Count)
        return false;
    state.setFormat(format);

    const EnvoloSettings::BlockKeys recipient = settings.block(BlockRole::Recipient);
    restoreAlignment(state, BlockRole::Recipient, recipient.alignment);
    if (!restoreFont(state, BlockRole::Recipient, recipient))
        return false;

    const EnvoloSettings::BlockKeys sender = settings.block(BlockRole::Sender);
    if (!sender.alignment.isEmpty())
        restoreAlignment(state, BlockRole::Sender, sender.alignment);
    return restoreFont(state, BlockRole::Sender, sender);
}

EnvoloSettings::Error save(const IEnvelopeState& state, EnvoloSettings& settings)
{
    return settings.saveFormatAndBlocks(state.format(), state.block(BlockRole::Recipient),
                                        state.block(BlockRole::Sender));
}

} // namespace MainSettings
