#include "system/dbConnection.h"

#include "system/dbFiles.h"
#include "system/dbStatement.h"

#include <QFile>
#include <QFileInfo>

#include <sqlcipher/sqlite3.h>

namespace {

// What sqlite3_open_v2 is given for path. A read-only opening with no
// write-ahead log to follow reads the file as one that does not change: the
// engine then takes no lock and creates no companion beside it, which it
// could not remove afterwards where the file may only be read, and whose
// read-only modes would keep the file from being written once it may be.
QByteArray engineName(const QString& path, dbConnection::Mode mode, int* flags)
{
    if (mode != dbConnection::Mode::ReadOnly || dbFiles::hasWriteAheadLog(path))
        return QFile::encodeName(path);
    *flags |= SQLITE_OPEN_URI;
    const QByteArray absolute = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    return "file:" + absolute.toPercentEncoding("/") + "?immutable=1";
}

int compareText(void* collation, int aBytes, const void* a, int bBytes, const void* b)
{
    return static_cast<const dbCollation*>(collation)->compareUtf8(static_cast<const char*>(a), aBytes,
                                                                   static_cast<const char*>(b), bBytes);
}

} // namespace

dbConnection::dbConnection(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

dbConnection::~dbConnection()
{
    // Statements are finalised by their owners first; v2 closes the file once they are.
    sqlite3_close_v2(m_db);
}

dbResult<std::shared_ptr<dbConnection>> dbConnection::open(const QString& path, const QByteArray& password, Mode mode)
{
    sqlite3* db = nullptr;
    int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY
                                       : SQLITE_OPEN_READWRITE | (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray name = engineName(path, mode, &flags);
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    std::shared_ptr<dbConnection> connection(new dbConnection(db, path));
    if (rc != SQLITE_OK)
        return connection->errorOf(rc);
    sqlite3_extended_result_codes(db, 1);
    if (!connection->m_collation.valid())
        return dbError::make(dbError::Kind::Failed, QStringLiteral("the collation rules could not be loaded"));
    // An empty password is none: a plain SQLite file.
    if (!password.isEmpty())
        if (const int k = sqlite3_key(db, password.constData(), int(password.size())); k != SQLITE_OK)
            return connection->errorOf(k);
    // SQLCipher 4 reads and writes version 3 files only when told; SQLCipher 3
    // knows no such setting and ignores it.
    connection->execute(QStringLiteral("PRAGMA cipher_compatibility = 3"));
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    if (const int c = sqlite3_create_collation_v2(db, dbCollation::Name, SQLITE_UTF8, &connection->m_collation,
                                                  compareText, nullptr);
        c != SQLITE_OK)
        return connection->errorOf(c);
    // The first read of the file decrypts its first page: the password and
    // the file's kind are known from here on.
    if (const dbError e = connection->execute(QStringLiteral("SELECT count(*) FROM sqlite_master")); !e.ok())
        return e;
    // A commit is on the disk when it returns, whatever the journal.
    if (const dbError e = connection->execute(QStringLiteral("PRAGMA synchronous = FULL")); !e.ok())
        return e;
    return connection;
}

dbError dbConnection::errorOf(int resultCode) const
{
    const char* message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(resultCode);
    return dbError::fromEngine(resultCode, QString::fromUtf8(message));
}

dbError dbConnection::execute(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK)
        return {};
    const dbError error = dbError::fromEngine(sqlite3_extended_errcode(m_db), QString::fromUtf8(message));
    sqlite3_free(message);
    return error;
}

dbResult<dbStatement> dbConnection::prepare(const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return errorOf(rc);
    }
    return dbStatement(m_db, stmt);
}

dbError dbConnection::run(const QString& sql, const QVariantList& parameters)
{
    dbResult<dbStatement> statement = prepare(sql);
    if (!statement)
        return statement.error();
    if (const dbError e = statement->bindAll(parameters); !e.ok())
        return e;
    for (;;) {
        const dbResult<bool> row = statement->step();
        if (!row)
            return row.error();
        if (!row.value())
            return {};
    }
}

dbResult<QVariant> dbConnection::scalar(const QString& sql, const QVariantList& parameters)
{
    dbResult<dbStatement> statement = prepare(sql);
    if (!statement)
        return statement.error();
    if (const dbError e = statement->bindAll(parameters); !e.ok())
        return e;
    const dbResult<bool> row = statement->step();
    if (!row)
        return row.error();
    return row.value() ? statement->value(0) : QVariant();
}

QString dbConnection::quoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

qint64 dbConnection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int dbConnection::changes() const
{
    return sqlite3_changes(m_db);
}

bool dbConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

bool dbConnection::isReadOnly() const
{
    return sqlite3_db_readonly(m_db, "main") == 1;
}
