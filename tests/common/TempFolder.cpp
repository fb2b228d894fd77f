/*
 * Reads and writes the folder's files by name, as raw bytes or as Windows-1252 text with CR LF
 * line ends on disk and LF in memory. A file that cannot be opened is skipped on write and reads
 * as empty.
 */
#include "TempFolder.h"

#include <QFile>

#include "system/cp1252.h"

TempFolder::TempFolder() = default;

void TempFolder::write(const QString& name, const QByteArray& bytes) const
{
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray TempFolder::read(const QString& name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TempFolder::writeText(const QString& name, const QString& text) const
{
    QString t = text;
    // Turning CR LF into LF first stops text that already has CR LF from ending up with CR CR LF.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    write(name, cp1252::encode(t));
}

QString TempFolder::readText(const QString& name) const
{
    QString t = cp1252::decode(read(name));
    return t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}
