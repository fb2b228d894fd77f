#pragma once

#include <memory>

class AddressBook;
class EnvoloSettings;
class FileLocations;
struct Envelope;
class IPrinter;
class PostalCodeIndex;
class QString;
class QWidget;

// "Série": the series window over a copy of the main window's envelope
// (recipient font and alignment, sender stamp, format, placement; the printer
// and bin shown as printerShown),
// with the address file's recipients when the file can be used, and the
// preview of one envelope for the address under the cursor.
namespace SeriesCommand {

// towns: those the addresses are checked against (none: their writing alone).
void open(const Envelope& envelope, const QString& printerShown, IPrinter& printer, EnvoloSettings& settings,
          AddressBook& book, const FileLocations& locations, QWidget* owner,
          std::shared_ptr<const PostalCodeIndex> towns = {});

} // namespace SeriesCommand
