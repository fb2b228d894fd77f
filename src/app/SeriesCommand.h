#pragma once

class AddressBook;
class EnvoloSettings;
class FileLocations;
struct Envelope;
class IPrinter;
class QString;
class QWidget;

// "Série": the series window over a copy of the main window's envelope
// (recipient font and alignment, sender stamp, format, placement; the printer
// and bin shown as printerShown),
// with the address file's recipients when the file can be used, and the
// preview of one envelope for the address under the cursor.
namespace SeriesCommand {

void open(const Envelope& envelope, const QString& printerShown, IPrinter& printer, EnvoloSettings& settings, AddressBook& book,
          const FileLocations& locations, QWidget* owner);

} // namespace SeriesCommand
