/*
 * Builds the series window's context from a copy of the envelope and the shift stored for the
 * current printer and bin. It then fills the context's hooks, which are picking stored recipients,
 * previewing one envelope and previewing a sheet, before running the window.
 */
#include "app/SeriesCommand.h"

#include "addressbook/AddressBook.h"
#include "addressbook/AddressCommands.h"
#include "core/Envelope.h"
#include "core/EnvelopePage.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "preview/frmApercu.h"
#include "series/frmSerie.h"
#include "system/PageDescription.h"

namespace SeriesCommand {

void open(const Envelope& envelope, const QString& printerShown, IPrinter& printer, EnvoloSettings& settings,
          AddressBook& book, const FileLocations& locations, QWidget* owner,
          std::shared_ptr<const PostalCodeIndex> towns)
{
    frmSerie::Context context{{envelope, EnvelopePage::storedShift(printer, settings)},
                              printer,
                              settings,
                              printerShown,
                              {},
                              {},
                              {},
                              std::move(towns)};
    // finishOpening comes before usable(), which decides whether pickStored is set; an unusable
    // file leaves pickStored as the context was built.
    book.finishOpening();
    if (book.usable())
        context.pickStored = [&book](QWidget* window) { return AddressCommands::pickRecipients(book, window); };
    // The envelope and shift are captured by value, so each preview starts from the same envelope
    // with only the recipient text replaced.
    context.preview = [envelope, &locations, shift = context.setup.shift](const QString& recipient, QWidget* window) {
        Envelope one = envelope;
        one.recipient.Text = recipient;
        frmApercu::preview(one, locations, window, shift);
    };
    // locations is captured by reference, as it is in the preview above: it must outlive the
    // series window.
    context.previewSheet = [&locations](const PageDescription& sheet, QWidget* window) {
        frmApercu::previewPage(sheet, locations, window);
    };
    frmSerie::run(std::move(context), owner);
}

} // namespace SeriesCommand
