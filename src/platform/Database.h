#pragma once

#include "platform/Recordset.h"
#include "platform/TableDef.h"
#include "system/dbResult.h"
#include "system/dbTransaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class dbConnection;

// An open database file, as the program uses one (DBEngine opens and
// creates them): properties kept in the file, tables described by a
// TableDef, record sets over queries. Every value that comes from outside
// is handed over as a parameter of the query, never pasted into its text.
//
// Copies share the one open file; Close() lets go of it (record sets still
// open keep it until they close).
class Database
{
public:
    // The table that holds the properties; not one of TableDefs().
    static const QString PropertiesTable;

    Database() = default;
    explicit Database(std::shared_ptr<dbConnection> connection) : m_connection(std::move(connection)) {}

    bool isOpen() const { return m_connection != nullptr; }
    QString path() const;

    // Properties of the database, by name (letter case ignored).
    // CreateProperty adds one (Duplicate when it exists); reading or writing
    // one that does not exist is NotFound.
    dbError CreateProperty(const QString& name, const QVariant& value);
    dbResult<QVariant> Property(const QString& name) const;
    dbError setProperty(const QString& name, const QVariant& value);

    // Adds the table with its fields and indexes.
    dbError AppendTableDef(const TableDef& table);
    // The program's tables, and a table's fields in order (NotFound when
    // there is no such table).
    dbResult<QStringList> TableDefs() const;
    dbResult<QStringList> FieldNames(const QString& table) const;

    // The rows of a query, its "?" parameters bound to parameters in order.
    dbResult<Recordset> OpenRecordset(const QString& query, Recordset::Type type,
                                      const QVariantList& parameters = {}) const;

    // One write transaction around several changes: they are all kept by
    // commit(), or none.
    dbResult<dbTransaction> BeginTrans();

    // For a file that several processes write at once: readers no longer
    // wait for a writer, and a commit costs one flush. The file must stay on
    // a local disk, in a folder the processes may write to.
    dbError UseWriteAheadLog();

    void Close() { m_connection.reset(); }
    std::shared_ptr<dbConnection> connection() const { return m_connection; }

private:
    std::shared_ptr<dbConnection> m_connection;
};
