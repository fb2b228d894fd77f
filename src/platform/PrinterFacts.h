#pragma once

#include "system/deviceCodes.h"
#include "system/printing.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// What the print dialogs show and start from for one printer: its state and
// description, its paper sources as Windows paper-bin codes with the names CUPS
// gives them, and its paper sizes as Windows paper-size codes.
struct PrinterFacts
{
    struct Source
    {
        QString keyword; // IPP media-source
        int binCode = 0; // printing::binCodeForSource
        QString name;    // as the dialog lists it
    };
    struct Paper
    {
        QString pwgName;
        qint16 code = 0;   // DMPAPER_*; deviceCodes::PaperUser for a size without a code
        qint16 width = 0;  // tenths of a millimetre, portrait
        qint16 length = 0;
        QString name;
    };

    printing::PrinterEntry entry;
    bool ok = false; // false when the printer could not be asked
    int state = 0;   // IPP printer-state
    QString makeAndModel, location, info;
    QList<Source> sources;
    int defaultBin = deviceCodes::BinAuto; // when the printer names no default source it lists
    QList<Paper> papers;
    int defaultPaper = -1; // index into papers

    // A CUPS printer's facts from what it offers; its state and descriptions
    // are asked of CUPS now.
    static PrinterFacts fromCaps(const printing::PrinterEntry& entry, const printing::PrinterCaps& caps);
    // The built-in PDF printer: always ready, the sources its caps name, every size.
    static PrinterFacts pdfPrinter(const printing::PrinterEntry& entry, const printing::PrinterCaps& caps);

    // "Prêt", "Impression en cours", "Arrêtée"; empty for an unknown state.
    QString stateText() const;
    // The make and model as the dialogs show them: what the print server
    // adds to a model's name in English ("Printer - IPP Everywhere", ",
    // driverless"), or puts in place of one, said in French; the maker's own
    // names stay as they are.
    static QString typeText(const QString& makeAndModel);
    int sourceIndex(int binCode) const;  // -1 when no source has the code
    int paperIndex(qint16 code, qint16 width, qint16 length) const; // -1 when not offered

    // The name a media source goes by when CUPS has none in the user's language.
    static QString fallbackSourceName(const QString& keyword);
    // A PWG size as a Windows paper-size code with its name; code 0 when the name is no size.
    static Paper paperFor(const QString& pwgName);
};
