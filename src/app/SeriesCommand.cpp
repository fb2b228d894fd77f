#include "app/SeriesCommand.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressCommands.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeState.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "preview/frmApercu.h"
#include "series/frmSerie.h"
#include "system/PageDescription.h"

namespace SeriesCommand {

namespace {

// A copy of the envelope, for the preview of one address of the series.
EnvelopeState copyOf(const IEnvelopeState& state)
{
    EnvelopeState copy;
    for (const BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        copy.setBlockStyle(role, state.block(role));
        copy.setBlockText(role, state.block(role).Text);
    }
    copy.setFormat(state.format());
    copy.setPrinterText(state.printerText());
    copy.setPaperBinTag(state.paperBinTag());
    copy.setPaperBinText(state.paperBinText());
    copy.setLandscapeRotation(state.landscapeRotation());
    return copy;
}

QString printerText(const IEnvelopeState& state)
{
    const QString bin = state.paperBinText().trimmed();
    return bin.isEmpty() ? state.printerText() : QStringLiteral("%1, %2").arg(state.printerText(), bin);
}

} // namespace

void open(const IEnvelopeState& state, IPrinter& printer, EnvoloSettings& settings, AddressBook& book,
          const FileLocations& locations, QWidget* owner)
{
    frmSerie::Context context{{state.block(BlockRole::Recipient), state.block(BlockRole::Sender), state.format(),
                               settings.recipientPlacement(), EnvelopePage::storedShift(printer, settings)},
                              printer,
                              settings,
                              printerText(state),
                              {},
                              {},
                              {}};
    book.finishOpening();
    if (book.usable())
        context.pickStored = [&book](QWidget* window) { return AddressCommands::pickRecipients(book, window); };
    const EnvelopeState envelope = copyOf(state);
    context.preview = [envelope, &locations, shift = context.setup.shift](const QString& recipient, QWidget* window) {
        EnvelopeState one = envelope;
        one.setBlockText(BlockRole::Recipient, recipient);
        frmApercu::preview(one, locations, window, shift);
    };
    context.previewSheet = [&locations](const PageDescription& sheet, QWidget* window) {
        frmApercu::previewPage(sheet, locations, window);
    };
    frmSerie::run(std::move(context), owner);
}

} // namespace SeriesCommand
