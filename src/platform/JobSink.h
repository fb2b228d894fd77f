#pragma once

#include "system/outputFile.h"
#include "system/printJob.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;

// Where printed pages go: a print queue, or a file. The printer renders the
// pages; the sink only delivers them.
struct PageJob
{
    QString printer; // the queue's name
    QString title;
    std::shared_ptr<QIODevice> pdf; // the rendered document, read from its start
    printJob::JobOptions options;
};

// Draws the document into out, page after page, asking writing() after each
// page whether out still takes it; false when the drawing stopped.
using DocumentDrawing = std::function<bool(QIODevice& out, const std::function<bool()>& writing)>;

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
        NotSpooled,        // the document could not be put aside for the server
    };
    Failure failure = Failure::None;
    QString printer;
    QString file;   // for the PDF printer: the file written, or not
    QString detail; // the server's or the system's own words, for the log
    outputFile::Problem fileProblem; // for FileNotWritten: why
    int jobId = 0;
    bool ok() const { return failure == Failure::None; }
};

// One job on the CUPS queue the job names, its options set explicitly.
// Blocks while it talks to the server: called off the UI thread.
class CupsJobSink
{
public:
    JobOutcome send(const PageJob& job);
};

// The PDF document written to a file as it is drawn, all or nothing, never
// through a link or into a device, and never over one of the guarded files.
// The destination is checked before the first page is drawn.
class PdfFileSink
{
public:
    PdfFileSink(const QString& path, QList<outputFile::Guard> guards) : m_path(path), m_guards(std::move(guards)) {}
    // Nothing when the drawing was stopped: the destination is left as it was.
    std::optional<JobOutcome> write(const QString& printer, const DocumentDrawing& draw);

private:
    QString m_path;
    QList<outputFile::Guard> m_guards;
};
