#include "platform/JobSink.h"

JobOutcome CupsJobSink::send(const PageJob& job)
{
    const printJob::Submission s = printJob::submitPdf(job.printer, job.title, job.pdf, job.options);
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

JobOutcome PdfFileSink::send(const PageJob& job)
{
    JobOutcome outcome;
    outcome.printer = job.printer;
    outcome.file = m_path;
    outcome.fileProblem = outputFile::write(m_path, job.pdf, m_guards);
    if (!outcome.fileProblem.ok()) {
        outcome.failure = JobOutcome::Failure::FileNotWritten;
        outcome.detail = outcome.fileProblem.detail;
    }
    return outcome;
}
