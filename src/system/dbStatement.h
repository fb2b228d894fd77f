#pragma once

#include "system/dbResult.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// One prepared statement of a connection. Values are bound as parameters,
// never pasted into the text: a QString binds as text, an integer or a bool
// as an integer, a double as a real, a QByteArray as a blob, a null QVariant
// as NULL. Rows read back the same way.
class dbStatement
{
public:
    dbStatement() = default;
    dbStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_stmt(statement) {}
    ~dbStatement();
    dbStatement(dbStatement&& other) noexcept;
    dbStatement& operator=(dbStatement&& other) noexcept;
    dbStatement(const dbStatement&) = delete;
    dbStatement& operator=(const dbStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }

    // Parameters are numbered from 1.
    dbError bind(int index, const QVariant& value);
    dbError bindAll(const QVariantList& values);

    // True when a row is ready, false when the statement has run to its end.
    dbResult<bool> step();
    // Ready to run again; the bound values stay.
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    // The table the column comes from, empty for an expression.
    QString columnTable(int column) const;
    // The current row's value in column (from 0).
    QVariant value(int column) const;

private:
    dbError errorOf(int resultCode) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};
