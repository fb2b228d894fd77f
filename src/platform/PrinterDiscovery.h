#pragma once

#include "system/cupsDiscovery.h"

#include <QMetaType>
#include <QObject>
#include <QString>

Q_DECLARE_METATYPE(cupsDiscovery::Found)

class PrinterService;
class QThread;

// Looks for printers on the network while a print dialog is open, and makes
// the print server's queue for the one the user picks, both on worker
// threads. Results come back as signals on the object's own thread. Deleting
// the object stops both and waits for them (a moment: they are told to stop).
class PrinterDiscovery : public QObject
{
    Q_OBJECT
public:
    static constexpr int BrowseMs = 6000;
    static constexpr int PrepareMs = 15000;
    // How long a printer that may be a queue of this machine's is given to say so.
    static constexpr int OwnQueueMs = 2000;

    explicit PrinterDiscovery(const PrinterService& service, QObject* parent = nullptr);
    ~PrinterDiscovery() override;

    // Starts looking; found() is emitted for each printer the print server
    // has no queue for, and that is not one of its own queues it announces.
    // Does nothing while a search runs.
    void browse();
    // Starts making the queue of a printer found on the network; prepared()
    // tells how it ended. Does nothing while another one is being made.
    void prepare(const QString& name);
    bool preparing() const;

signals:
    void found(const cupsDiscovery::Found& printer);
    void prepared(const QString& name, bool ok);

private:
    void stop(QThread*& thread);

    const PrinterService& m_service;
    QThread* m_browser = nullptr;
    QThread* m_preparer = nullptr;
    int m_cancel = 0;
};
