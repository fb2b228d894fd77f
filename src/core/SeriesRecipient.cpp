/*
 * Turns raw address lines into the CR LF text that a series recipient holds, judges whether such
 * text is a postal address, and builds messages about skipped or oversized entries. addressText
 * gives the common form: looksPostal passes its input through it before looking, and entryName and
 * checkLimits read the CR LF lines it produces.
 */
#include "core/SeriesRecipient.h"

#include "core/PostalLayout.h"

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
    // The country line is dropped only when another line remains, so an address reading just
    // "France" keeps it.
    if (out.size() > 1 && !out.last().isEmpty() && PostalLayout::isFrance(out.last()))
        out.removeLast();
    return out.join(QLatin1String("\r\n"));
}

bool SeriesRecipient::looksPostal(const QString& text)
{
    const QStringList lines = addressText({text}).split(QLatin1String("\r\n"));
    // The first line, the name, is skipped: "Jean Dupont / 12 rue" passes, but a name with a digit
    // and nothing more does not.
    return lines.size() > 1 && std::any_of(lines.begin() + 1, lines.end(), [](const QString& line) {
        return std::any_of(line.begin(), line.end(), [](QChar c) { return c.isDigit(); });
    });
}

QString SeriesRecipient::skippedNote(const QStringList& entries)
{
    if (entries.isEmpty())
        return QString();
    constexpr int named = 10;
    QString list = entries.mid(0, named).join(QLatin1String(", "));
    if (entries.size() > named)
        list += QStringLiteral(" et %1 autres").arg(entries.size() - named);
    return entries.size() > 1
               ? QStringLiteral("%1 entrées sans adresse postale laissées de côté : %2").arg(entries.size()).arg(list)
               : QStringLiteral("1 entrée sans adresse postale laissée de côté : %1").arg(list);
}

QString SeriesRecipient::entryName(const QString& where, const QString& text)
{
    const QString first = text.section(QLatin1String("\r\n"), 0, 0);
    return first.isEmpty() ? where : QStringLiteral("%1 (%2)").arg(where, first.left(60));
}

SourceError SeriesRecipient::checkLimits(const QList<SeriesRecipient>& recipients, qsizetype alreadyThere)
{
    if (alreadyThere + recipients.size() > MaxRecipients) {
        // This points at the first recipient past the limit: with 49,990 already there, that is
        // index 10. The clamp keeps it inside this list even when the count was already over.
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
