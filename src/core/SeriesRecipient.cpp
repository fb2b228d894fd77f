#include "core/SeriesRecipient.h"

#include "core/CsvTitles.h"

#include <QRegularExpression>

#include <algorithm>

QString SeriesRecipient::addressText(const QStringList& lines)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList out;
    for (const QString& line : lines)
        for (const QString& part : line.split(lineBreak)) {
            const QString trimmed = part.simplified();
            if (!trimmed.isEmpty())
                out << trimmed;
        }
    if (out.size() > 1 && CsvTitles::normalized(out.last()) == QLatin1String("france"))
        out.removeLast();
    return out.join(QLatin1String("\r\n"));
}

SourceError SeriesRecipient::checkLimits(const QList<SeriesRecipient>& recipients, qsizetype alreadyThere)
{
    if (alreadyThere + recipients.size() > MaxRecipients) {
        const qsizetype first = std::clamp<qsizetype>(MaxRecipients - alreadyThere, 0, recipients.size() - 1);
        return {recipients.at(first).line, QStringLiteral("plus de %1 adresses : une série compte au plus %1 enveloppes")
                                               .arg(MaxRecipients)};
    }
    for (const SeriesRecipient& r : recipients)
        if (r.text.count(QLatin1String("\r\n")) >= MaxAddressLines)
            return {r.line, QStringLiteral("une adresse de plus de %1 lignes : ce n'est pas un fichier d'adresses")
                                .arg(MaxAddressLines)};
    return {};
}
