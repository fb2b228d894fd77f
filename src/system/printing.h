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
struct PrinterList
{
    QList<PrinterEntry> printers; // the system's order
    QString defaultName;          // as defaultPrinterName()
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

// --- paper sizes --------------------------------------------------------------
// Paper sizes are Windows paper-size codes (DMPAPER_*); printers name theirs
// with PWG media names ("iso_dl_110x220mm"). Sizes are portrait, in hundredths
// of a millimetre.

// The size of a paper-size code; empty for a code that is not a known size.
QSize paperSize(int paperCode);
// The size a PWG media name stands for (also "custom_min_..." and
// "custom_max_..." names); empty when it is not a size.
QSize mediaSize(const QString& media);
// The printer's own media name for a paper-size code, matched by size; empty
// when the printer lists no such size (a custom-size range of the printer that
// holds the size gives the size's standard name).
QString mediaForPaperSize(int paperCode, const QStringList& mediaSupported);
// The paper-size code of a media name; 0 when no code has that size.
int paperCodeForMedia(const QString& media);
// The margins of a size from the printer's list; the fallback when it has
// none for that size.
MediaMargins marginsFor(const QSize& size, const QList<MediaMargins>& list, const MediaMargins& fallback);

// What a PPD says of its paper: page sizes as PWG names, the default one, and
// each size's printable area (from *PaperDimension and *ImageableArea).
struct PpdPaper
{
    QStringList media;
    QString defaultMedia;
    QList<MediaMargins> margins;
};
PpdPaper ppdPaper(const QByteArray& ppdText);

// --- jobs -------------------------------------------------------------------

// The job options that go with a document, set explicitly so that what the
// printer gets does not depend on the queue's defaults.
struct JobOptions
{
    QSize mediaSize;      // portrait, hundredths of a millimetre
    QString mediaSource;  // empty: the printer takes its default source
    int orientation = 4;  // orientation-requested: 3 portrait, 4 landscape, 5 reverse landscape
};
// The options as CUPS takes them ("media-col={...}", "orientation-requested=4", ...).
QList<QPair<QByteArray, QByteArray>> jobOptionStrings(const JobOptions& options);

// Sends a PDF document to a queue as one job. The job's id once CUPS has
// accepted the whole document; 0 when it did not (error says why).
int submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf, const JobOptions& options,
              QString* error = nullptr);

} // namespace printing
