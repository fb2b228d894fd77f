/*
 * Lists the printers, asks each one what it offers and keeps the answer, and makes print-server
 * queues for printers found on the network. installed() puts the PDF printer after CUPS's
 * printers. caps() asks about a device name once through askCaps and stores the answer in m_caps,
 * which facts() then reads. askForStartup calls askCaps directly and leaves m_caps alone.
 * Discovered printers are stored in m_discovered under m_discoveredLock. prepare() resolves a
 * discovered printer, has a queue made and waits for it, then records the name in m_prepared;
 * ensureQueue runs prepare again when a prepared name's queue has gone.
 */
#include "platform/PrinterService.h"

#include "system/cupsConnection.h"
#include "system/cupsQueues.h"
#include "system/deviceCodes.h"

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>

namespace {

// landscape-orientation-requested-preferred: the PDF printer turns pages the
// usual way.
constexpr int kLandscape = 4;

// What the built-in PDF printer offers: one automatic bin, landscape by 90
// degrees. It takes every known paper size, which the printer and the print
// dialog know without a list.
printing::PrinterCaps pdfPrinterCaps()
{
    printing::PrinterCaps c;
    c.ok = true;
    c.mediaSources = {QStringLiteral("auto")};
    c.defaultMediaSource = QStringLiteral("auto");
    c.landscapePreference = kLandscape;
    return c;
}

// What a printer offers, asked now; nothing for no printer.
printing::PrinterCaps askCaps(const QString& deviceName)
{
    // The PDF printer is tested before the empty check, so its caps are built here and CUPS is
    // never asked about it.
    if (PrinterService::isPdfPrinter(deviceName))
        return pdfPrinterCaps();
    return deviceName.isEmpty() ? printing::PrinterCaps() : printing::capabilities(deviceName);
}

} // namespace

QList<cupsQueues::Queue> PrinterService::ownQueues() const
{
    // When no connection can be made, the test fails and the result is an empty list rather than
    // an error.
    const CupsConnection http;
    return http ? cupsQueues::list(http.get()) : QList<cupsQueues::Queue>();
}

const QString PrinterService::PdfPrinterName = QStringLiteral("Fichier PDF");
const QString PrinterService::PdfPrinterPort = QStringLiteral("PDF:");

printing::PrinterList PrinterService::installed() const
{
    printing::PrinterList list = printing::printerList();
    // Because the PDF printer is always appended, the list is never empty and first() below always
    // has an entry.
    list.printers << printing::PrinterEntry{PdfPrinterName, PdfPrinterPort};
    // With no CUPS default, the first printer listed becomes the default: the first CUPS printer
    // when there is one, otherwise the PDF printer.
    if (list.defaultName.isEmpty())
        list.defaultName = list.printers.first().deviceName;
    return list;
}

const printing::PrinterCaps& PrinterService::caps(const QString& deviceName) const
{
    // A failed answer (ok false) is stored too, so a printer that could not be asked is not asked
    // again until forget() removes it.
    auto it = m_caps.find(deviceName);
    if (it == m_caps.end())
        it = m_caps.insert(deviceName, askCaps(deviceName));
    // The reference points into m_caps; keep(), forget() and a first caps() call for a new name
    // all change that hash.
    return it.value();
}

PrinterFacts PrinterService::facts(const printing::PrinterEntry& entry) const
{
    if (isPdfPrinter(entry.deviceName))
        return PrinterFacts::pdfPrinter(entry, caps(entry.deviceName));
    return PrinterFacts::fromCaps(entry, caps(entry.deviceName));
}

PrinterService::Startup PrinterService::askForStartup(const QString& remembered) const
{
    Startup s;
    s.list = installed();
    s.current = s.list.defaultName;
    // The remembered name wins only when it appears in the list; an empty name never matches, so
    // the default stays.
    for (const auto& entry : s.list.printers)
        if (!remembered.isEmpty() && entry.deviceName == remembered)
            s.current = remembered;
    // Uses askCaps, not caps(), so m_caps is neither read nor written here.
    s.caps = askCaps(s.current);
    return s;
}

void PrinterService::keep(const QString& deviceName, const printing::PrinterCaps& caps)
{
    if (!deviceName.isEmpty())
        m_caps.insert(deviceName, caps);
}

void PrinterService::noteDiscovered(const cupsDiscovery::Found& printer) const
{
    QMutexLocker lock(&m_discoveredLock);
    // When a printer with the same name is found again, the later find replaces the earlier one.
    m_discovered.insert(printer.name, printer);
}

bool PrinterService::needsPreparing(const QString& deviceName) const
{
    QMutexLocker lock(&m_discoveredLock);
    return m_discovered.contains(deviceName) && !m_prepared.contains(deviceName);
}

bool PrinterService::madeQueueFor(const QString& deviceName) const
{
    QMutexLocker lock(&m_discoveredLock);
    return m_prepared.contains(deviceName);
}

cupsDiscovery::Found PrinterService::discovered(const QString& deviceName) const
{
    QMutexLocker lock(&m_discoveredLock);
    return m_discovered.value(deviceName);
}

bool PrinterService::prepare(const QString& deviceName, int waitMs, int* cancel) const
{
    // Takes a copy under the lock through discovered(); an empty name means this device was never
    // noted.
    const cupsDiscovery::Found printer = discovered(deviceName);
    if (printer.name.isEmpty())
        return false;
    // The clock starts before resolving, so the polling loop only gets what remains of waitMs. For
    // example, with waitMs 5000 and 3000 ms spent resolving, about 2000 ms are left to poll.
    QElapsedTimer clock;
    clock.start();
    const QString address = cupsDiscovery::resolve(printer, waitMs, cancel);
    if (address.isEmpty())
        return false;
    {
        // This connection closes at the end of its block, before polling; each poll below opens
        // its own.
        CupsConnection http;
        if (!http || !cupsDiscovery::createLocalQueue(http.get(), printer.name, address))
            return false;
    }
    // The server asks the printer what it offers before the queue takes
    // jobs; the queue stays stopped until then.
    constexpr int kStopped = 5;
    // Polls every 200 ms. A failed connection or a failed answer counts as not ready yet.
    for (;;) {
        CupsConnection http;
        const cupsQueues::Facts facts = http ? cupsQueues::facts(http.get(), deviceName) : cupsQueues::Facts();
        if (facts.ok && facts.state != kStopped)
            break;
        if (clock.elapsed() >= waitMs || (cancel && *cancel))
            break;
        QThread::msleep(200);
    }
    // The name is marked prepared even when the wait ran out or was cancelled, because the queue
    // was created.
    QMutexLocker lock(&m_discoveredLock);
    m_prepared.insert(deviceName);
    return true;
}

void PrinterService::ensureQueue(const QString& deviceName) const
{
    {
        QMutexLocker lock(&m_discoveredLock);
        // Any name not prepared here, the PDF printer included, returns at once.
        if (!m_prepared.contains(deviceName))
            return;
    }
    CupsConnection http;
    // Does nothing when there is no connection or when the server still knows the queue.
    if (!http || cupsQueues::facts(http.get(), deviceName).ok)
        return;
    constexpr int kWaitMs = 15000;
    // A null cancel pointer means this wait cannot be cancelled; it blocks for up to the wait
    // time.
    prepare(deviceName, kWaitMs, nullptr);
}
