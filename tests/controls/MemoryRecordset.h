/*
 * Keeps a recordset's rows in memory as maps from field name to value, with one current row. Each
 * successful move by absolute position is appended to visited, so a test can see which rows a
 * control read. Fields reads only the current row, and a fresh recordset has none.
 */
#pragma once

#include "platform/IRecordset.h"

#include <QList>
#include <QVariantMap>

#include <tuple>

// Rows held in memory, each a map of field names to values, noting which
// rows were moved to.
class MemoryRecordset : public IRecordset
{
public:
    explicit MemoryRecordset(QList<QVariantMap> rows = {}) : m_rows(std::move(rows)) {}

    // Rows with the postal-code fields.
    static QList<QVariantMap> towns(const QList<std::tuple<int, QString, QString>>& rows)
    {
        QList<QVariantMap> maps;
        for (const auto& [cp, ville, departement] : rows)
            maps << QVariantMap{{"CP", cp}, {"Ville", ville}, {"Département", departement}};
        return maps;
    }

    int RecordCount() const override { return int(m_rows.size()); }
    // On an empty list both MoveFirst and MoveLast leave the current row at -1, so Fields answers
    // an invalid QVariant.
    void MoveFirst() override { m_current = m_rows.isEmpty() ? -1 : 0; }
    void MoveLast() override { m_current = int(m_rows.size()) - 1; }
    // A rejected row leaves both the current row and visited as they were.
    bool setAbsolutePosition(int row) override
    {
        if (row < 0 || row >= m_rows.size())
            return false;
        m_current = row;
        visited << row;
        return true;
    }
    // Names match whatever their case, so "cp" finds "CP". A missing field gives an invalid
    // QVariant.
    QVariant Fields(const QString& name) const override
    {
        if (m_current < 0 || m_current >= m_rows.size())
            return {};
        const QVariantMap& row = m_rows[m_current];
        for (auto it = row.begin(); it != row.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                return it.value();
        return {};
    }

    QList<int> visited;

private:
    QList<QVariantMap> m_rows;
    int m_current = -1;
};
