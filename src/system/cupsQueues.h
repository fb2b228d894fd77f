#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cups/cups.h>

// The local scheduler's queues, asked with plain IPP requests on a connection
// of the caller's (see CupsConnection). libcups' destination calls fall back
// on a connection of their own that waits for ever on a server that does not
// answer, and they browse the network for printers, which takes a while;
// these do neither.
namespace cupsQueues {

struct Queue
{
    QString name;
    QString deviceUri;
    QString info; // printer-info, the description a shared queue is announced by
    QString uuid; // printer-uuid ("urn:uuid:..."): what a shared queue answers with from the network
};

// The queues in the scheduler's order; empty when the server does not answer.
// ok tells the two apart.
QList<Queue> list(http_t* http, bool* ok = nullptr);

// The default queue as libcups would choose it: LPDEST, then PRINTER, then
// the user's and the system's lpoptions, then the scheduler's own default.
// Empty when none of them names a queue of queues.
QString defaultName(http_t* http, const QList<Queue>& queues);

// The queue's URI on the scheduler.
QString printerUri(const QString& name);

// What the scheduler says of one queue; ok is false when it does not answer
// or has no such queue.
struct Facts
{
    bool ok = false;
    QString deviceUri;
    int state = 0;
    QString makeAndModel, location, info;
};
Facts facts(http_t* http, const QString& name);

// The options the user (~/.cups/lpoptions) or the system (lpoptions in the
// server root) set for a queue, the user's winning.
QHash<QString, QString> userOptions(const QString& name);

// A destination record for calls that want one (cupsCopyDestInfo), with the
// queue's URI and the user's options; freed with the object.
class Dest
{
public:
    explicit Dest(const QString& name);
    ~Dest();
    Dest(const Dest&) = delete;
    Dest& operator=(const Dest&) = delete;
    cups_dest_t* get() { return &m_dest; }

private:
    QByteArray m_name;
    cups_dest_t m_dest{};
};

} // namespace cupsQueues
