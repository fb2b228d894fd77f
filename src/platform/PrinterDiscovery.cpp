#include "platform/PrinterDiscovery.h"

#include "platform/PrinterService.h"

#include <QThread>

PrinterDiscovery::PrinterDiscovery(const PrinterService& service, QObject* parent)
    : QObject(parent), m_service(service)
{
    qRegisterMetaType<cupsDiscovery::Found>();
}

PrinterDiscovery::~PrinterDiscovery()
{
    m_cancel = 1;
    stop(m_browser);
    stop(m_preparer);
}

void PrinterDiscovery::stop(QThread*& thread)
{
    if (!thread)
        return;
    thread->wait();
    delete thread;
    thread = nullptr;
}

void PrinterDiscovery::browse()
{
    if (m_browser)
        return;
    m_browser = QThread::create([this] {
        // A queue of this machine's that its scheduler shares is announced
        // too, under another name: it is listed once, as the queue.
        const QList<cupsQueues::Queue> own = m_service.ownQueues();
        cupsDiscovery::browse(BrowseMs, &m_cancel, [this, &own](const cupsDiscovery::Found& printer) {
            if (cupsDiscovery::isOneOf(printer, own, OwnQueueMs, &m_cancel))
                return;
            m_service.noteDiscovered(printer);
            emit found(printer); // queued: the receiver lives on another thread
        });
    });
    m_browser->start();
}

void PrinterDiscovery::prepare(const QString& name)
{
    if (preparing())
        return;
    stop(m_preparer);
    m_preparer = QThread::create([this, name] {
        const bool ok = m_service.prepare(name, PrepareMs, &m_cancel);
        emit prepared(name, ok);
    });
    m_preparer->start();
}

bool PrinterDiscovery::preparing() const
{
    return m_preparer && !m_preparer->isFinished();
}
