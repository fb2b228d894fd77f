/*
 * Downloads a print queue's PPD through cupsGetFile into a temporary file and returns its bytes,
 * or empty bytes on any failure.
 */
#include "system/cupsText.h"

#include <QFile>
#include <QTemporaryFile>
#include <QUrl>

namespace cupsText {

QByteArray fetchPpd(http_t* http, const QString& deviceName)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    // Closed so that cupsGetFile can write the file by name; QTemporaryFile still deletes it when
    // the function returns.
    file.close();
    const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(deviceName) + ".ppd";
    const QByteArray path = QFile::encodeName(file.fileName());
    if (cupsGetFile(http, resource.constData(), path.constData()) != HTTP_STATUS_OK)
        return {};
    QFile in(file.fileName());
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace cupsText
