#include "core/SeriesRecipient.h"

#include "core/CsvTitles.h"

#include <QRegularExpression>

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
