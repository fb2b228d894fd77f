#include "core/SeriesSource.h"

#include "system/safeFile.h"

#include <QDir>
#include <QFileInfo>

namespace SeriesSource {

namespace {

QString tooLarge(const QString& name)
{
    return QStringLiteral("le fichier « %1 » dépasse %2 Mo").arg(name).arg(MaxBytes / (1024 * 1024));
}

} // namespace

Loaded readFile(const QString& path)
{
    const QString name = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists())
        return {{}, QStringLiteral("le fichier « %1 » n'existe pas").arg(name)};
    // A link the user gave is followed; what it leads to must be a file.
    const safeFile::Contents c = safeFile::read(info.canonicalFilePath(), MaxBytes);
    switch (c.info.error) {
    case safeFile::Error::None:
        break;
    case safeFile::Error::NotRegularFile:
        return {{}, QStringLiteral("« %1 » n'est pas un fichier ordinaire").arg(name)};
    case safeFile::Error::TooLarge:
        return {{}, tooLarge(name)};
    default:
        return {{}, QStringLiteral("le fichier « %1 » ne peut pas être lu").arg(name)};
    }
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
        if (loaded.bytes.size() > MaxBytes)
            return {{}, tooLarge(name)};
        if (n < sizeof buffer)
            break;
    }
    if (std::ferror(stream))
        return {{}, QStringLiteral("« %1 » ne peut pas être lu").arg(name)};
    return loaded;
}

Kind kindOf(const QString& path, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"))
        return Kind::VCard;
    if (!suffix.isEmpty())
        return Kind::Csv;
    QByteArray start = bytes.left(64);
    if (start.startsWith("\xEF\xBB\xBF"))
        start.remove(0, 3);
    return start.trimmed().toUpper().startsWith("BEGIN:VCARD") ? Kind::VCard : Kind::Csv;
}

} // namespace SeriesSource
