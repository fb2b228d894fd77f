#pragma once

#include <QList>
#include <QString>

#include "system/cupsQueues.h"

#include <cups/cups.h>

#include <functional>

// Printers that announce themselves on the network (DNS-SD) and that the
// local scheduler has no queue for yet, and the queue the scheduler makes for
// one on request. Browsing takes a while and creating a queue makes the
// scheduler talk to the printer: both are for worker threads.
namespace cupsDiscovery {

struct Found
{
    QString name;      // as the scheduler will name its queue
    QString deviceUri; // the printer's own address (ipp://, ipps:// or dnssd://)
    QString info;      // its description, when it gives one
    QString makeAndModel;
};

// Whether a printer found under that name may be the announcement of the
// queue: the scheduler announces a queue it shares by its description or
// its name, which browsing turns into a name of its own ("newcomer-dl"
// comes back as "newcomer_dl").
bool mayAnnounce(const QString& foundName, const cupsQueues::Queue& queue);

// Whether the printer found is one of the local scheduler's own queues,
// shared on the network: one that may be its announcement by name and
// answers, within msec, with that queue's UUID. A printer of another
// machine's that only bears the same name is not. Reaches the printer when
// a name matches: for a worker thread.
bool isOneOf(const Found& printer, const QList<cupsQueues::Queue>& queues, int msec, int* cancel);

// Browses for at most msec, or until *cancel becomes non-zero (set from
// another thread), and calls found for each printer as it answers, on the
// calling thread. Only printers on the network are reported: the scheduler's
// own queues are not asked for (see cupsQueues).
void browse(int msec, int* cancel, const std::function<void(const Found&)>& found);

// The printer's address with its DNS-SD service name resolved to a host and
// port (ipps://host:port/path), found within msec by reaching the printer;
// empty when it cannot be reached or *cancel is set. The scheduler is to be
// given resolved addresses only: one it has to resolve itself makes a queue
// that the scheduler of Debian 12 falls over on when it clears the queue away.
QString resolve(const Found& printer, int msec, int* cancel);

// Asks the scheduler to make a queue for a printer found on the network.
// True when the queue exists afterwards (made now, or already there).
bool createLocalQueue(http_t* http, const QString& name, const QString& deviceUri);

} // namespace cupsDiscovery
