/*
 * Reads an address file or a stream into bytes under a size cap, turning each failure into a
 * French message that names the file, and tells a vCard file from CSV by its first line. Every
 * error returns empty bytes, so callers check Loaded::ok() before using them.
 */
#include "core/SeriesSource.h"

#include "core/SourceText.h"
#include "system/safeFile.h"

#include <QDir>
#include <QFileInfo>

namespace SeriesSource {

namespace {

QString tooLarge(const QString& name, qint64 maxBytes = MaxBytes)
{
    // The cap is shown in whole megabytes, rounded down: the default of 20 × 1024 × 1024 bytes
    // reads "20 Mo".
    return QStringLiteral("le fichier « %1 » dépasse %2 Mo").arg(name).arg(maxBytes / (1024 * 1024));
}

} // namespace

Loaded readFile(const QString& path, qint64 maxBytes)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("le fichier « %1 » n'existe pas").arg(name)};
    // A link the user gave is followed; what it leads to must be a file.
    const safeFile::Contents c = safeFile::read(info.canonicalFilePath(), maxBytes);
    switch (c.info.error) {
    case safeFile::Error::None:
        break;
    case safeFile::Error::NotRegularFile:
        return {{}, QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(name)};
    case safeFile::Error::TooLarge:
        return {{}, tooLarge(name, maxBytes)};
    default:
        return {{}, QStringLiteral("le fichier « %1 » ne peut pas être lu").arg(name)};
    }
    // A read that reports no error but no existing file is still treated as a missing file.
    if (!c.info.exists)
        return {{}, QStringLiteral("le fichier « %1 » n'existe pas").arg(name)};
    return {c.bytes, {}};
}

Loaded readStream(std::FILE* stream, const QString& name)
{
    Loaded loaded;
    char buffer[65536];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        loaded.bytes.append(buffer, qsizetype(n));
        // The size is checked after each chunk, so at most one buffer past MaxBytes is held before
        // giving up.
        if (loaded.bytes.size() > MaxBytes)
            return {{}, tooLarge(name)};
        // A short read means end of file or an error; ferror below tells the two apart.
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(stream))
        return {{}, QStringLiteral("« %1 » ne peut pas être lu").arg(name)};
    return loaded;
}

Kind kindOf(const QByteArray& bytes)
{
    // The first line is enough: decoded from its mark, if any, in case the
    // file is UTF-16 or UTF-32.
    QString start = SourceText::decode(bytes.left(512)).text;
    qsizetype i = 0;
    while (i < start.size() && (start.at(i).isSpace() || start.at(i) == QChar(0xFEFF)))
        ++i;
    // Only 40 characters are kept after the skipped spaces and marks, cut at the first line end,
    // with inner spaces and tabs removed, so "BEGIN : VCARD" also counts.
    start = start.mid(i, 40).section(QLatin1Char('\n'), 0, 0);
    start.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    return start.startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) ? Kind::VCard : Kind::Csv;
}

} // namespace SeriesSource
