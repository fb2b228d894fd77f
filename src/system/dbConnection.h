#pragma once

#include "system/dbCollation.h"
#include "system/dbResult.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <memory>

struct sqlite3;
class dbStatement;

// One open database file: SQLite with a password (SQLCipher), in the file
// format of SQLCipher 3, which SQLCipher 4 keeps reading and writing in its
// compatibility mode. Text compares with dbCollation under its name.
//
// A connection waits up to BusyTimeoutMs for a lock another process holds
// before it reports Busy. It may be handed from one thread to another, used
// by one at a time.
class dbConnection
{
public:
    static constexpr int BusyTimeoutMs = 5000;
    // ReadOnly opens an existing file that this connection never writes, and
    // creates nothing beside it unless another copy's write-ahead log is there
    // to be read.
    enum class Mode { Existing, Create, ReadOnly };

    // Opens the file at path with the password, and reads its schema so that
    // a password that does not fit or a file that is not a database fails
    // here (WrongPassword) rather than at the first query. Create makes an
    // empty database when there is no file; the caller makes sure there is none.
    // An empty password opens or makes a file without one.
    static dbResult<std::shared_ptr<dbConnection>> open(const QString& path, const QByteArray& password, Mode mode);
    ~dbConnection();
    dbConnection(const dbConnection&) = delete;
    dbConnection& operator=(const dbConnection&) = delete;

    QString path() const { return m_path; }

    // Statements without parameters, one or more, rows ignored.
    dbError execute(const QString& sql);
    // One statement with its parameters bound in order, rows ignored.
    dbError run(const QString& sql, const QVariantList& parameters = {});
    dbResult<dbStatement> prepare(const QString& sql);
    // The first column of the first row of a statement; a null value when it gives no row.
    dbResult<QVariant> scalar(const QString& sql, const QVariantList& parameters = {});

    qint64 lastInsertRowid() const;
    // Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    bool inTransaction() const;
    bool isReadOnly() const;

    const dbCollation& collation() const { return m_collation; }

    // A table's or field's name as it stands in a statement: in double
    // quotes, any double quote in it doubled.
    static QString quoteName(const QString& name);

    // The engine's error for a result code, with its message.
    dbError errorOf(int resultCode) const;
    sqlite3* handle() const { return m_db; }

private:
    dbConnection(sqlite3* db, QString path);

    sqlite3* m_db = nullptr;
    QString m_path;
    dbCollation m_collation;
};
