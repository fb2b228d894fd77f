#pragma once

#include <memory>

class AddressBook;
class EnvoloSettings;
class FileLocations;
class IEnvelopeState;
class IPrinter;
class PostalCodeIndex;
class QWidget;

// "Série": the series window over the envelope as the main window holds it
// (recipient font and alignment, sender stamp, format, printer and bin),
// with the address file's recipients when the file can be used, and the
// preview of one envelope for the address under the cursor.
namespace SeriesCommand {

// towns: those the addresses are checked against (none: their writing alone).
void open(const IEnvelopeState& state, IPrinter& printer, EnvoloSettings& settings, AddressBook& book,
          const FileLocations& locations, QWidget* owner, std::shared_ptr<const PostalCodeIndex> towns = {});

} // namespace SeriesCommand
