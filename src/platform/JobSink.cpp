#include "platform/JobSink.h"

#include <QSaveFile>

bool CupsJobSink::send(const PageJob& job)
{
    m_error.clear();
    m_jobId = printJob::submitPdf(job.printer, job.title, job.pdf, job.options, &m_error);
    return m_jobId > 0;
}

bool PdfFileSink::send(const PageJob& job)
{
    m_error.clear();
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(job.pdf) != job.pdf.size() || !file.commit()) {
        m_error = file.errorString();
        return false;
    }
    return true;
}
