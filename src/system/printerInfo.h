#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// What a print dialog shows about one printer, in the words CUPS has for it:
// its state and description, the names of its paper sources in the user's
// language, its default paper size. Talks to the CUPS server that libcups is
// pointed at (CUPS_SERVER or the system's).
namespace printerInfo {

struct Description
{
    bool ok = false;          // false when the printer could not be asked
    int state = 0;            // IPP printer-state: 3 idle, 4 processing, 5 stopped; 0 unknown
    QString makeAndModel;     // printer-make-and-model
    QString location;         // printer-location
    QString info;             // printer-info (the administrator's description)
    QString defaultMedia;     // PWG name of the default paper size; empty when unknown
    // media-source keyword -> the text CUPS gives for it: its own catalogue or
    // the printer's strings in the user's language, else the PPD's InputSlot
    // text. Keywords CUPS has no text for are left out.
    QHash<QString, QString> sourceNames;
};

// sources are the printer's media-source keywords (printing::capabilities()).
Description describe(const QString& deviceName, const QStringList& sources);

// The PPD's InputSlot choices with their text: choice keyword -> text, the
// translation for language ("fr_FR", then "fr") when the PPD has one, else the
// choice's own text. Choices without text are left out.
QHash<QString, QString> ppdInputSlotTexts(const QByteArray& ppd, const QString& language);

} // namespace printerInfo
