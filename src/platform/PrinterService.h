#pragma once

#include "platform/PrinterFacts.h"
#include "system/cupsDiscovery.h"
#include "system/cupsQueues.h"
#include "system/printing.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QList>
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
    // Forgets what a printer offers, so that it is asked again.
    void forget(const QString& deviceName) const { m_caps.remove(deviceName); }

    // The print server's own queues, asked now: a queue it shares is also
    // announced on the network, where it is not to be listed again. Empty
    // when the server does not answer. Blocks: for a worker.
    virtual QList<cupsQueues::Queue> ownQueues() const;

    // Printers found on the network (PrinterDiscovery) get a queue of the
    // print server's only when the user chooses one. These may be called
    // from any thread.
    void noteDiscovered(const cupsDiscovery::Found& printer) const;
    // Found on the network and not prepared yet.
    bool needsPreparing(const QString& deviceName) const;
    // Found on the network, and its queue made at the user's choice.
    bool madeQueueFor(const QString& deviceName) const;
    cupsDiscovery::Found discovered(const QString& deviceName) const;
    // Has the print server make the printer's queue and waits until the
    // queue is ready, or waitMs has passed, or *cancel is set. Blocks: for
    // a worker thread. True when the queue exists.
    bool prepare(const QString& deviceName, int waitMs, int* cancel) const;
    // The print server drops a queue it made for a network printer once it
    // has been idle for a while; before a job goes to such a printer its
    // queue is made again. Nothing for other printers. Blocks: for a worker.
    void ensureQueue(const QString& deviceName) const;

private:
    mutable QHash<QString, printing::PrinterCaps> m_caps;
    mutable QMutex m_discoveredLock;
    mutable QHash<QString, cupsDiscovery::Found> m_discovered; // every printer found on the network
    mutable QSet<QString> m_prepared;                          // those the server made a queue for
};
