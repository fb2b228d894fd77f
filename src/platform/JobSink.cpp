#include "platform/JobSink.h"

#include <QIODevice>

namespace {

// A write-only device over a file on its way to its destination; the first
// error is kept and every later write refused.
// The PDF writer hands over a few dozen bytes at a time: they reach the
// file a buffer at a time, one write each, not one write a piece.
class WriterDevice : public QIODevice
{
public:
    static constexpr qsizetype kBuffer = 64 * 1024;

    explicit WriterDevice(outputFile::Writer& writer) : m_writer(writer)
    {
        m_buffer.reserve(kBuffer);
        open(QIODevice::WriteOnly);
    }
    const outputFile::Problem& problem() const { return m_problem; }

    // What is still buffered, to the file; the problem it met, if any.
    const outputFile::Problem& flushBuffer()
    {
        if (m_problem.ok() && !m_buffer.isEmpty())
            m_problem = m_writer.write(m_buffer.constData(), m_buffer.size());
        m_buffer.resize(0); // the room stays for the next buffer
        return m_problem;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_buffer.size() + size > kBuffer)
            flushBuffer();
        if (!m_problem.ok())
            return -1;
        if (size >= kBuffer)
            m_problem = m_writer.write(data, size);
        else
            m_buffer.append(data, size);
        return m_problem.ok() ? size : -1;
    }

private:
    outputFile::Writer& m_writer;
    outputFile::Problem m_problem;
    QByteArray m_buffer;
};

} // namespace

JobOutcome CupsJobSink::send(const PageJob& job)
{
    const printJob::Submission s = printJob::submitPdf(job.printer, job.title, *job.pdf, job.options);
    JobOutcome outcome;
    outcome.printer = job.printer;
    outcome.jobId = s.job;
    outcome.detail = s.detail;
    switch (s.failure) {
    case printJob::Failure::None: outcome.failure = JobOutcome::Failure::None; break;
    case printJob::Failure::ServerUnreachable: outcome.failure = JobOutcome::Failure::ServerUnreachable; break;
    case printJob::Failure::PrinterGone: outcome.failure = JobOutcome::Failure::PrinterGone; break;
    case printJob::Failure::NotAccepting: outcome.failure = JobOutcome::Failure::NotAccepting; break;
    case printJob::Failure::Refused: outcome.failure = JobOutcome::Failure::Refused; break;
    }
    return outcome;
}

std::optional<JobOutcome> PdfFileSink::write(const QString& printer, const DocumentDrawing& draw)
{
    JobOutcome outcome;
    outcome.printer = printer;
    outcome.file = m_path;
    outputFile::Writer writer(m_path, m_guards);
    outcome.fileProblem = writer.open();
    if (outcome.fileProblem.ok()) {
        WriterDevice device(writer);
        const bool drawn = draw(device, [&device] { return device.problem().ok(); });
        outcome.fileProblem = device.flushBuffer();
        if (!drawn && outcome.fileProblem.ok())
            return std::nullopt;
    }
    if (outcome.fileProblem.ok())
        outcome.fileProblem = writer.commit();
    if (!outcome.fileProblem.ok()) {
        outcome.failure = JobOutcome::Failure::FileNotWritten;
        outcome.detail = outcome.fileProblem.detail;
    }
    return outcome;
}
