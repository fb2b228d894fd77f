#pragma once

#include "system/printing.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// Paper sizes and their margins, between the program's and the printers' names.
namespace printMedia {

using printing::MediaMargins;

// Paper sizes are Windows paper-size codes (DMPAPER_*); printers name theirs
// with PWG media names ("iso_dl_110x220mm"). Sizes are portrait, in hundredths
// of a millimetre.

// A size with its short side first.
QSize portrait(const QSize& s);
// The size of a paper-size code; empty for a code that is not a known size.
QSize paperSize(int paperCode);
// The size a PWG media name stands for (also "custom_min_..." and
// "custom_max_..." names); empty when it is not a size.
QSize mediaSize(const QString& media);
// The printer's own media name for a paper-size code, matched by size; empty
// when the printer lists no such size (a custom-size range of the printer that
// holds the size gives the size's standard name).
QString mediaForPaperSize(int paperCode, const QStringList& mediaSupported);
// The same for any size (portrait): one the printer lists, else the size's
// own name when a custom-size range of the printer holds it; empty when the
// printer takes no such size.
QString mediaForSize(const QSize& size, const QStringList& mediaSupported);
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

} // namespace printMedia
