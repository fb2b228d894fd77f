#include "system/printJob.h"

#include <cups/cups.h>
#include <cups/http.h>
#include <cups/ipp.h>

#include "system/cupsConnection.h"
#include "system/cupsText.h"

#include <QBuffer>

#include <algorithm>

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

namespace {

Failure failureOf(ipp_status_t status, bool timedOut)
{
    if (timedOut)
        return Failure::ServerUnreachable;
    switch (status) {
    // libcups' own errors: no connection, or a connection that broke.
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
        return Failure::ServerUnreachable;
    case IPP_STATUS_ERROR_NOT_FOUND:
        return Failure::PrinterGone;
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
    case IPP_STATUS_ERROR_PRINTER_IS_DEACTIVATED:
        return Failure::NotAccepting;
    default:
        return Failure::Refused;
    }
}

// The document's bytes after the request, a piece at a time. A document
// that ends early (its file cut short meanwhile) fails the request.
http_status_t sendDocument(http_t* http, QIODevice& pdf, qint64 size, http_status_t status)
{
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    for (qint64 sent = 0; status == HTTP_STATUS_CONTINUE && sent < size; ) {
        const qint64 read = pdf.read(piece.data(), std::min<qint64>(piece.size(), size - sent));
        if (read <= 0)
            return HTTP_STATUS_ERROR;
        status = cupsWriteRequestData(http, piece.constData(), size_t(read));
        sent += read;
    }
    return status;
}

} // namespace

Submission submitPdf(const QString& deviceName, const QString& title, const QByteArray& pdf, const JobOptions& options)
{
    QByteArray bytes = pdf;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return submitPdf(deviceName, title, buffer, options);
}

Submission submitPdf(const QString& deviceName, const QString& title, QIODevice& pdf, const JobOptions& options)
{
    Submission result;
    CupsConnection connection;
    if (!connection) {
        result.failure = Failure::ServerUnreachable;
        result.detail = fromCups(cupsLastErrorString());
        return result;
    }
    http_t* http = connection.get();
    const QByteArray name = deviceName.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    cups_option_t* opts = nullptr;
    int count = 0;
    for (const auto& o : jobOptionStrings(options))
        count = cupsAddOption(o.first.constData(), o.second.constData(), count, &opts);

    // One Print-Job request on this connection. libcups' job calls look the
    // queue up again on its own connection, which waits for ever on a server
    // that does not answer.
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     name.constData());
    const QByteArray resource = "/printers/" + name;
    ipp_t* request = ippNewRequest(IPP_OP_PRINT_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, jobTitle.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_MIMETYPE, "document-format", nullptr, CUPS_FORMAT_PDF);
    cupsEncodeOptions2(request, count, opts, IPP_TAG_OPERATION);
    cupsEncodeOptions2(request, count, opts, IPP_TAG_JOB);
    cupsFreeOptions(count, opts);

    pdf.seek(0);
    const qint64 size = pdf.size();
    http_status_t status = cupsSendRequest(http, request, resource.constData(), ippLength(request) + size_t(size));
    status = sendDocument(http, pdf, size, status);
    ipp_t* response = status == HTTP_STATUS_CONTINUE ? cupsGetResponse(http, resource.constData()) : nullptr;
    ippDelete(request);

    const ipp_status_t ipp = cupsLastError();
    if (response && ipp <= IPP_STATUS_OK_CONFLICTING)
        if (ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER))
            result.job = ippGetInteger(id, 0);
    ippDelete(response);
    if (result.job <= 0) {
        result.job = 0;
        // No answer at all is a server that went away or stopped answering.
        result.failure = !response ? Failure::ServerUnreachable : failureOf(ipp, connection.timedOut());
        result.detail = fromCups(cupsLastErrorString());
    }
    return result;
}

} // namespace printJob
