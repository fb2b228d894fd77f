#pragma once

#include "system/outputFile.h"
#include "system/printJob.h"

#include <QByteArray>
#include <QString>

// Where a printed page goes once it is rendered: a print queue, or a file.
// The printer renders the page and fills in the job; the sink only delivers it.
struct PageJob
{
    QString printer; // the queue's name
    QString title;
    QByteArray pdf;
    printJob::JobOptions options;
};

// How a page's delivery ended.
struct JobOutcome
{
    enum class Failure {
        None,
        ServerUnreachable, // the print server did not answer in time, or is gone
        PrinterGone,       // the queue does not exist any more
        NotAccepting,      // the queue is not accepting jobs
        Refused,           // the server refused the job for another reason
        FileNotWritten,    // the PDF file could not be written
    };
    Failure failure = Failure::None;
    QString printer;
    QString file;   // for the PDF printer: the file written, or not
    QString detail; // the server's or the system's own words, for the log
    outputFile::Problem fileProblem; // for FileNotWritten: why
    int jobId = 0;
    bool ok() const { return failure == Failure::None; }
};

class IJobSink
{
public:
    virtual ~IJobSink() = default;
    // Delivers the page: accepted by the queue, or saved. May block: a sink
    // that talks to a server is called off the UI thread.
    virtual JobOutcome send(const PageJob& job) = 0;
};

// One job on the CUPS queue the job names, its options set explicitly.
class CupsJobSink : public IJobSink
{
public:
    JobOutcome send(const PageJob& job) override;
};

// The PDF document written to a file, all or nothing, never through a link
// or into a device, and never over one of the guarded files.
class PdfFileSink : public IJobSink
{
public:
    PdfFileSink(const QString& path, QList<outputFile::Guard> guards) : m_path(path), m_guards(std::move(guards)) {}
    JobOutcome send(const PageJob& job) override;

private:
    QString m_path;
    QList<outputFile::Guard> m_guards;
};
