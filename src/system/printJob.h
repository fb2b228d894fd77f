#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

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

// Sends a PDF document to a queue as one job. The job's id once CUPS has
// accepted the whole document; 0 when it did not (error says why).
int submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf, const JobOptions& options,
              QString* error = nullptr);

} // namespace printJob
