#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// Every line of La Poste's base of postal codes (in the source tree), as La
// Poste writes an address with it: the addressee, a street, the line 5 where
// the row has one, then "code ROUTING NAME". Empty when the file is missing.
namespace laposte {

inline QStringList addresses(const QString& sourceDir)
{
    QFile file(QDir(sourceDir).filePath(QStringLiteral("tools/postalcodes/laposte/laposte_hexasmal-2025.csv")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList addresses;
    file.readLine();
    while (!file.atEnd()) {
        const QStringList cells = QString::fromUtf8(file.readLine()).trimmed().split(u';');
        if (cells.size() < 5)
            continue;
        QStringList lines{QStringLiteral("M. JEAN DUPONT"), QStringLiteral("12 RUE DE LA PAIX")};
        if (!cells[4].isEmpty())
            lines << cells[4];
        lines << cells[2] + u' ' + cells[3];
        addresses << lines.join(QStringLiteral("\r\n"));
    }
    return addresses;
}

} // namespace laposte
