/*
 * Wraps one database connection in Database: a properties table of name and value pairs, table
 * creation from field and index definitions, listings of tables and fields, queries, transactions
 * and the journal mode. Each method first checks m_connection and, when there is none, answers
 * with the same "closed" error. Column definitions carry CHECK constraints, so each stored value
 * keeps the type and range its declared field type allows, and text columns use the collation
 * named by dbCollation.
 */
#include "platform/Database.h"

#include "system/dbCollation.h"
#include "system/dbConnection.h"
#include "system/dbStatement.h"

namespace {

using Kind = dbError::Kind;

// Built once from the collation's Latin-1 name and placed in every text column definition.
const QString kCollation = QString::fromLatin1(dbCollation::Name);

dbError closed()
{
    return dbError::make(Kind::Failed, QStringLiteral("the database is closed"));
}

// A field's column, with the rule its type keeps: text of 1 to Size
// characters, whole numbers in their range. Text orders and compares by the
// database's collation; an empty field (NULL) is allowed unless required.
QString column(const Field& field, bool required)
{
    // dbConnection quotes the name so it can go into the SQL text; the bounds and sizes are
    // numbers formatted into that text.
    const QString n = dbConnection::quoteName(field.Name);
    // Bounds of 0 and 255 give "n INTEGER CHECK (n IS NULL OR (typeof(n) = 'integer' AND n BETWEEN
    // 0 AND 255))", where n is the quoted name. The typeof test refuses values stored as text or
    // real.
    const auto whole = [&](qint64 low, qint64 high) {
        return QStringLiteral("%1 INTEGER CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN %2 AND %3))")
            .arg(n)
            .arg(low)
            .arg(high);
    };
    QString text;
    switch (field.Type) {
    case dbDataType::dbText:
        text = QStringLiteral("%1 TEXT COLLATE %2 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) BETWEEN 1 AND %3))")
                   .arg(n, kCollation)
                   .arg(field.Size > 0 ? field.Size : 255);
        break;
    case dbDataType::dbMemo:
        // Memo has no upper length, but like text it refuses the empty string, so an empty memo
        // has to be stored as NULL.
        text = QStringLiteral("%1 TEXT COLLATE %2 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND length(%1) >= 1))")
                   .arg(n, kCollation);
        break;
    case dbDataType::dbBoolean: text = whole(0, 1); break;
    case dbDataType::dbByte: text = whole(0, 255); break;
    case dbDataType::dbInteger: text = whole(-32768, 32767); break;
    // These bounds are the full signed 32-bit range.
    case dbDataType::dbLong: text = whole(-2147483647LL - 1, 2147483647LL); break;
    case dbDataType::dbDouble:
        text = QStringLiteral("%1 REAL CHECK (%1 IS NULL OR typeof(%1) = 'real')").arg(n);
        break;
    }
    // Fields of a primary key get NOT NULL.
    return required ? text + QStringLiteral(" NOT NULL") : text;
}

QString nameList(const QStringList& names)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << dbConnection::quoteName(name);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

const QString Database::PropertiesTable = QStringLiteral("DatabaseProperties");

QString Database::path() const
{
    return m_connection ? m_connection->path() : QString();
}

dbError Database::CreateProperty(const QString& name, const QVariant& value)
{
    if (!m_connection)
        return closed();
    // In the table made by CreateDatabase, Name is the primary key, so an existing name makes this
    // insert fail rather than add a second row.
    return m_connection->run(QStringLiteral("INSERT INTO %1 (Name, Value) VALUES (?, ?)").arg(PropertiesTable),
                             {name, value});
}

dbResult<QVariant> Database::Property(const QString& name) const
{
    if (!m_connection)
        return closed();
    dbResult<dbStatement> statement =
        m_connection->prepare(QStringLiteral("SELECT Value FROM %1 WHERE Name = ?").arg(PropertiesTable));
    if (!statement)
        return statement.error();
    if (const dbError e = statement->bind(1, name); !e.ok())
        return e;
    const dbResult<bool> row = statement->step();
    if (!row)
        return row.error();
    // No row means there is no property of that name; only the first row's Value is read.
    if (!row.value())
        return dbError::make(Kind::NotFound, QStringLiteral("no property %1").arg(name));
    return statement->value(0);
}

dbError Database::setProperty(const QString& name, const QVariant& value)
{
    if (!m_connection)
        return closed();
    if (const dbError e =
            m_connection->run(QStringLiteral("UPDATE %1 SET Value = ? WHERE Name = ?").arg(PropertiesTable), {value, name});
        !e.ok())
        return e;
    // An UPDATE that succeeded but changed no row means the name is not there. setProperty never
    // inserts; new names go through CreateProperty.
    if (m_connection->changes() == 0)
        return dbError::make(Kind::NotFound, QStringLiteral("no property %1").arg(name));
    return {};
}

dbError Database::AppendTableDef(const TableDef& table)
{
    if (!m_connection)
        return closed();
    // Every field named in any primary index is required. A field listed in several indexes
    // appears more than once, which contains() does not mind.
    QStringList required;
    for (const Index& index : table.Indexes)
        if (index.Primary)
            required << index.Fields;
    QStringList parts;
    for (const Field& field : table.Fields)
        parts << column(field, required.contains(field.Name));
    // A primary index becomes a named table constraint; every other index becomes a separate
    // CREATE INDEX statement below.
    for (const Index& index : table.Indexes)
        if (index.Primary)
            parts << QStringLiteral("CONSTRAINT %1 PRIMARY KEY (%2)").arg(dbConnection::quoteName(index.Name),
                                                                        nameList(index.Fields));
    const QString tableName = dbConnection::quoteName(table.Name);
    QStringList statements{QStringLiteral("CREATE TABLE %1 (%2)").arg(tableName, parts.join(QStringLiteral(", ")))};
    // Index names are the database's, not the table's: the table's name goes first.
    for (const Index& index : table.Indexes)
        if (!index.Primary)
            statements << QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                              .arg(index.Unique ? QStringLiteral("UNIQUE ") : QString(),
                                   dbConnection::quoteName(table.Name + u'_' + index.Name), tableName,
                                   nameList(index.Fields));

    // All the statements run in one transaction. The first statement that fails returns its error
    // before commit is reached.
    dbResult<dbTransaction> transaction = dbTransaction::begin(*m_connection);
    if (!transaction)
        return transaction.error();
    for (const QString& sql : statements)
        if (const dbError e = m_connection->execute(sql); !e.ok())
            return e;
    return transaction->commit();
}

dbResult<QStringList> Database::TableDefs() const
{
    if (!m_connection)
        return closed();
    // Tables are listed in the rowid order of sqlite_master. Names starting with "sqlite_" belong
    // to SQLite itself, and the escape makes the underscore literal rather than a wildcard. The
    // bound parameter leaves out the properties table.
    dbResult<dbStatement> statement = m_connection->prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name <> ? "
        "ORDER BY rowid"));
    if (!statement)
        return statement.error();
    if (const dbError e = statement->bind(1, PropertiesTable); !e.ok())
        return e;
    QStringList names;
    for (;;) {
        const dbResult<bool> row = statement->step();
        if (!row)
            return row.error();
        if (!row.value())
            return names;
        names << statement->value(0).toString();
    }
}

dbResult<QStringList> Database::FieldNames(const QString& table) const
{
    if (!m_connection)
        return closed();
    dbResult<dbStatement> statement =
        m_connection->prepare(QStringLiteral("PRAGMA table_info(%1)").arg(dbConnection::quoteName(table)));
    if (!statement)
        return statement.error();
    QStringList names;
    for (;;) {
        const dbResult<bool> row = statement->step();
        if (!row)
            return row.error();
        if (!row.value())
            break;
        // table_info gives one row per column, with the column's name in position 1.
        names << statement->value(1).toString();
    }
    // table_info gives no rows for a table that does not exist, and a table always has at least
    // one column, so an empty list is reported as NotFound.
    if (names.isEmpty())
        return dbError::make(Kind::NotFound, QStringLiteral("no table %1").arg(table));
    return names;
}

dbResult<Recordset> Database::OpenRecordset(const QString& query, Recordset::Type type,
                                            const QVariantList& parameters) const
{
    if (!m_connection)
        return closed();
    return Recordset::open(m_connection, query, type, parameters);
}

dbResult<dbTransaction> Database::BeginTrans()
{
    if (!m_connection)
        return closed();
    return dbTransaction::begin(*m_connection);
}

dbError Database::UseWriteAheadLog()
{
    if (!m_connection)
        return closed();
    const dbResult<QVariant> mode = m_connection->scalar(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!mode)
        return mode.error();
    if (mode.value().toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return dbError::make(Kind::Failed, QStringLiteral("the journal stays %1").arg(mode.value().toString()));
    return {};
}
