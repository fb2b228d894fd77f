#pragma once

#include "platform/PrinterFacts.h"
#include "system/printing.h"

#include <QHash>
#include <QString>

// The program's one way to the printers: the CUPS printers with a built-in
// PDF printer listed after them, and what each printer offers, asked once and
// kept for the run. One object is made at start-up and handed to whoever needs
// printers (the current printer, the print dialogs, the printer choice);
// tests give theirs, pointed at a test print server.
class PrinterService
{
public:
    // The PDF printer's device name and port. Its name cannot be a CUPS
    // queue's: queue names have no spaces.
    static const QString PdfPrinterName;
    static const QString PdfPrinterPort;
    static bool isPdfPrinter(const QString& deviceName) { return deviceName == PdfPrinterName; }

    virtual ~PrinterService() = default;

    // The printers the program can print to, asked now: CUPS's in its order,
    // then the PDF printer, which is also the default when CUPS has none.
    virtual printing::PrinterList installed() const;

    // What a printer offers (asked once, then kept); ok is false when it
    // cannot be asked. The PDF printer takes every size in one automatic bin.
    const printing::PrinterCaps& caps(const QString& deviceName) const;

    // What a print dialog shows of a printer: its state and descriptions are
    // asked each time, its sources and sizes come from caps().
    PrinterFacts facts(const printing::PrinterEntry& entry) const;

    // What start-up needs, asked in one go: the printers, and what the one
    // that will be current (the remembered one when it is listed, else the
    // default) offers. Touches nothing of this object, so that it can run
    // off the UI thread while the window paints.
    struct Startup
    {
        printing::PrinterList list;
        QString current;
        printing::PrinterCaps caps;
    };
    Startup askForStartup(const QString& remembered) const;
    // Keeps what a printer offers, asked elsewhere.
    void keep(const QString& deviceName, const printing::PrinterCaps& caps);

private:
    mutable QHash<QString, printing::PrinterCaps> m_caps;
};
