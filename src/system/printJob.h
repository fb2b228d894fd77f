#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

class QIODevice;

// Sending a document to a CUPS queue.
namespace printJob {

// The job options that go with a document, set explicitly so that what the
// printer gets does not depend on the queue's defaults.
struct JobOptions
{
    QSize mediaSize;      // portrait, hundredths of a millimetre
    QString mediaSource;  // empty: the printer takes its default source
    int orientation = 4;  // orientation-requested: 3 portrait, 4 landscape, 5 reverse landscape
};
// The options as CUPS takes them ("media-col={...}", "orientation-requested=4", ...).
QList<QPair<QByteArray, QByteArray>> jobOptionStrings(const JobOptions& options);

// Why a job did not reach the queue.
enum class Failure {
    None,
    ServerUnreachable, // no connection, or no answer in time
    PrinterGone,       // the queue does not exist (any more)
    NotAccepting,      // the queue is not accepting jobs
    Refused,           // any other refusal of the server
};

struct Submission
{
    int job = 0; // the job's id once CUPS has accepted the whole document
    Failure failure = Failure::None;
    QString detail; // the server's own words, for the log
    bool ok() const { return job > 0; }
};

// Sends a PDF document to a queue as one job, on a connection that gives up
// within a few seconds when the server does not answer. Blocks while it
// talks to the server: call it off the UI thread.
Submission submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf,
                     const JobOptions& options);
// The same with the document read from pdf, from its start to its end, a
// piece at a time: a long series is sent without being held in memory.
Submission submitPdf(const QString& deviceName, const QString& title, QIODevice& pdf, const JobOptions& options);

} // namespace printJob
