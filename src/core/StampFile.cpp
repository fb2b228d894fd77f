/*
 * Reads a sender stamp from a file. read loads at most MaxBytes through SeriesSource and hands the
 * bytes to fromBytes. fromBytes decodes them as SourceText does, refuses binary content, drops
 * trailing blank lines, enforces the block's line count and line length, and joins the lines with
 * CR LF. Any failure gives empty text and a French message naming the file.
 */
#include "core/StampFile.h"

#include "core/BlockLimits.h"
#include "core/SeriesSource.h"
#include "core/SourceText.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace StampFile {

namespace {

// Control characters no text file holds: a picture or a program has them.
bool isBinary(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        // Tab, line feed, carriage return and form feed pass; NUL, the other C0 controls and DEL
        // mark the file as binary.
        return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r' && u != u'\f') || u == 0x7F;
    });
}

} // namespace

Read fromBytes(const QByteArray& bytes, const QString& name)
{
    const QString text = SourceText::decode(bytes).text;
    if (isBinary(text))
        return {{}, QStringLiteral("le fichier « %1 » n'est pas un fichier texte").arg(name)};
    // CR LF comes first, so that one Windows break splits once and leaves no empty line between.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = text.split(lineBreak);
    // Blank lines are dropped before counting, so 30 lines followed by empty ones still fit.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() > BlockLimits::MaxLines)
        return {{}, QStringLiteral("le fichier « %1 » a plus de %2 lignes : ce n'est pas un tampon")
                        .arg(name)
                        .arg(BlockLimits::MaxLines)};
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (BlockLimits::length(lines.at(i)) > BlockLimits::MaxLineLength)
            return {{}, QStringLiteral("le fichier « %1 », ligne %2 : plus de 1 000 caractères, ce n'est pas un tampon")
                            .arg(name)
                            .arg(i + 1)};
    return {lines.join(QLatin1String("\r\n")), {}};
}

Read read(const QString& path)
{
    const SeriesSource::Loaded loaded = SeriesSource::readFile(path, MaxBytes);
    if (!loaded.ok())
        return {{}, loaded.error};
    // The message shows the path with the platform's separators.
    return fromBytes(loaded.bytes, QDir::toNativeSeparators(path));
}

} // namespace StampFile
