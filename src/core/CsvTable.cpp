/*
 * Stores each row's fields packed into one string, with a list of where each field ends, and
 * derives the table's column count and column names from those rows. Fields can only be appended;
 * none is edited in place.
 */
#include "core/CsvTable.h"

#include <algorithm>

CsvTable::Row::Row(int line, const QStringList& fields) : line(line)
{
    for (const QString& f : fields)
        append(f);
}

QString CsvTable::Row::at(qsizetype i) const
{
    // A field runs from the end of the one before it (0 for the first) to its own end. For
    // example, fields "ab", "", "c" give the text "abc" with ends 2, 2, 3, so field 1 is mid(2,
    // 0), which is empty.
    const int start = i > 0 ? m_ends.at(i - 1) : 0;
    return m_text.mid(start, m_ends.at(i) - start);
}

QStringList CsvTable::Row::fields() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out << at(i);
    return out;
}

void CsvTable::Row::append(const QString& field)
{
    m_text += field;
    m_ends << int(m_text.size());
}

int CsvTable::columnCount() const
{
    qsizetype widest = 0;
    for (const Row& row : rows)
        widest = std::max(widest, row.size());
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
    return column >= 0 && column < row.size() ? row.at(column) : QString();
}
