#include "core/CsvTable.h"

#include <algorithm>

int CsvTable::columnCount() const
{
    qsizetype widest = 0;
    for (const Row& row : rows)
        widest = std::max(widest, row.fields.size());
    return int(widest);
}

QStringList CsvTable::columnNames() const
{
    QStringList names;
    const int count = columnCount();
    for (int c = 0; c < count; ++c) {
        const QString title = hasTitles && !rows.isEmpty() ? field(rows.first(), c).simplified() : QString();
        names << (title.isEmpty() ? QStringLiteral("Colonne %1").arg(c + 1) : title);
    }
    return names;
}

QString CsvTable::field(const Row& row, int column)
{
    return column >= 0 && column < row.fields.size() ? row.fields.at(column) : QString();
}
