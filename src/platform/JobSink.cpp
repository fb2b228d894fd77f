#include "platform/JobSink.h"

#include <QIODevice>

namespace {

// A write-only device over a file on its way to its destination; the first
// error is kept and every later write refused.
class WriterDevice : public QIODevice
{
public:
    explicit WriterDevice(outputFile::Writer& writer) : m_writer(writer) { open(QIODevice::WriteOnly); }
    const outputFile::Problem& problem() const { return m_problem; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_problem.ok())
            m_problem = m_writer.write(data, size);
        return m_problem.ok() ? size : -1;
    }

private:
    outputFile::Writer& m_writer;
    outputFile::Problem m_problem;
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
        outcome.fileProblem = device.problem();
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
