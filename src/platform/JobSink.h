#pragma once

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

class IJobSink
{
public:
    virtual ~IJobSink() = default;
    // True once the page is delivered: accepted by the queue, or saved.
    virtual bool send(const PageJob& job) = 0;
    // Why the last send failed, for the log; empty after success.
    QString error() const { return m_error; }

protected:
    QString m_error;
};

// One job on the CUPS queue the job names, its options set explicitly.
class CupsJobSink : public IJobSink
{
public:
    bool send(const PageJob& job) override;
    // The id CUPS gave the last job; 0 when none was accepted.
    int jobId() const { return m_jobId; }

private:
    int m_jobId = 0;
};

// The PDF document written to a file, all or nothing.
class PdfFileSink : public IJobSink
{
public:
    explicit PdfFileSink(const QString& path) : m_path(path) {}
    bool send(const PageJob& job) override;

private:
    QString m_path;
};
