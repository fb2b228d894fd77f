#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

// The installed printers as CUPS knows them. Talks to the CUPS server that
// libcups is pointed at (CUPS_SERVER or the system's).
namespace printing {

struct PrinterEntry
{
    QString deviceName; // the CUPS queue name
    QString port;       // the queue's device URI
    bool operator==(const PrinterEntry&) const = default;
};

// The printers and the default in one go, so that start-up asks CUPS once.
enum class Server {
    Answered,    // the server gave its list (perhaps empty)
    Unreachable, // no server could be reached
    Silent,      // a server took the connection but did not answer in time
};
struct PrinterList
{
    QList<PrinterEntry> printers; // the system's order
    QString defaultName;          // as defaultPrinterName()
    Server server = Server::Answered;
};
PrinterList printerList();

// Installed printers in the system's order.
QList<PrinterEntry> installedPrinters();

// The CUPS default printer; the first printer when none is set; empty when there is none.
QString defaultPrinterName();

// The printable area of one paper size: portrait paper, its size and the
// margins the printer cannot print in, all in hundredths of a millimetre.
struct MediaMargins
{
    QSize size;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const MediaMargins&) const = default;
};

// What a printer offers, as IPP keywords (media-source, media names).
struct PrinterCaps
{
    bool ok = false;              // false when the printer could not be asked
    QStringList mediaSources;     // media-source-supported (or the PPD's InputSlot choices)
    QString defaultMediaSource;   // the user's default, else the printer's (media-source-default or the PPD's default InputSlot)
    QStringList mediaSupported;   // media-supported (PWG names), or the PPD's page sizes
    QString defaultMedia;         // media-default, or the PPD's default page size
    QList<MediaMargins> mediaMargins; // media-col-database, or the PPD's imageable areas
    MediaMargins defaultMargins;  // media-col-default's margins, for sizes the database lacks
    int landscapePreference = 0;  // landscape-orientation-requested-preferred (4 or 5), 0 when absent
};
// Asks the queue (IPP), then its PPD, then for what is still missing the
// device itself when it is an IPP printer. Several round trips: callers cache.
PrinterCaps capabilities(const QString& deviceName);

// The IPP media-source keyword a PPD InputSlot choice stands for ("Tray1" ->
// "tray-1", "Upper" -> "top"), as CUPS names them.
QString sourceForInputSlot(const QString& inputSlot);

// Windows paper-bin codes <-> IPP media-source keywords. Known sources map to
// their fixed codes (auto 7, manual 4, envelope 5, top/upper 1, bottom/lower 2,
// middle 3, large-capacity 11, tractor 8); the others get codes from 256 up in
// the order of the printer's list. 0 for an empty source, or for one that is
// neither known nor in the printer's list; an empty keyword for a code that no
// source of the printer has.
int binCodeForSource(const QString& source, const QStringList& printerSources);
QString sourceForBinCode(int code, const QStringList& printerSources);

} // namespace printing
