#include "system/printJob.h"

#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QTemporaryFile>
#include <QUrl>

#include <cstdlib>
#include <iterator>

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>
#include <cups/pwg.h>

#include "system/cupsText.h"

namespace printJob {

using cupsText::fromCups;

QList<QPair<QByteArray, QByteArray>> jobOptionStrings(const JobOptions& options)
{
    QList<QPair<QByteArray, QByteArray>> list;
    if (options.mediaSize.isValid()) {
        // media-col rather than media: CUPS passes the source on to the
        // printer only as part of the media collection.
        QByteArray col = "{media-size={x-dimension=" + QByteArray::number(options.mediaSize.width())
                         + " y-dimension=" + QByteArray::number(options.mediaSize.height()) + "}";
        if (!options.mediaSource.isEmpty())
            col += " media-source=" + options.mediaSource.toUtf8();
        col += "}";
        list.append(qMakePair(QByteArray("media-col"), col));
    } else if (!options.mediaSource.isEmpty()) {
        list.append(qMakePair(QByteArray("media-col"), "{media-source=" + options.mediaSource.toUtf8() + "}"));
    }
    list.append(qMakePair(QByteArray("orientation-requested"), QByteArray::number(options.orientation)));
    // The page is drawn at the paper's size: it must not be fitted to the
    // printable area, which would move everything placed on it.
    list.append(qMakePair(QByteArray("print-scaling"), QByteArray("none")));
    return list;
}

int submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf, const JobOptions& options,
              QString* error)
{
    const QByteArray name = deviceName.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* opts = nullptr;
    int count = 0;
    for (const auto& o : jobOptionStrings(options))
        count = cupsAddOption(o.first.constData(), o.second.constData(), count, &opts);

    auto fail = [&](int job) {
        if (error)
            *error = fromCups(cupsLastErrorString());
        if (job > 0)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        cupsFreeOptions(count, opts);
        return 0;
    };

    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), count, opts);
    if (job <= 0)
        return fail(0);
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return fail(job);
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size())) != HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        return fail(job);
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) > IPP_STATUS_OK_CONFLICTING)
        return fail(job);
    cupsFreeOptions(count, opts);
    return job;
}

} // namespace printJob
