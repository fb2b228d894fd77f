#include "platform/DBEngine.h"

#include "system/dbConnection.h"
#include "system/dbFiles.h"
#include "system/dbTransaction.h"

namespace DBEngine {

namespace {

using Kind = dbError::Kind;

// The file keeps the version of the rules its indexes were built with (in
// the header's user version). An index is a sorted tree: built with other
// rules it would find some names in the wrong branch, so a change of rules
// rebuilds every index that uses them. A file that cannot be written keeps
// its indexes; should the new rules call two stored names one, the rebuild
// is refused and the old indexes stay, until the next opening tries again.
dbError followCollationRules(dbConnection& connection)
{
    const std::uint32_t rules = connection.collation().version();
    const dbResult<QVariant> stored = connection.scalar(QStringLiteral("PRAGMA user_version"));
    if (!stored)
        return stored.error();
    if (std::uint32_t(stored.value().toLongLong()) == rules || connection.isReadOnly())
        return {};
    dbResult<dbTransaction> transaction = dbTransaction::begin(connection);
    if (!transaction)
        return transaction.error();
    if (const dbError e = connection.execute(QStringLiteral("REINDEX %1").arg(QString::fromLatin1(dbCollation::Name)));
        !e.ok())
        return e;
    if (const dbError e = connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(qint32(rules))); !e.ok())
        return e;
    return transaction->commit();
}

} // namespace

dbResult<Database> OpenDatabase(const QString& path, const QString& password, bool readOnly)
{
    if (const dbError e = dbFiles::inspect(path); !e.ok())
        return e;
    if (!readOnly)
        dbFiles::matchCompanionModes(path);
    auto connection = dbConnection::open(path, password.toUtf8(),
                                         readOnly ? dbConnection::Mode::ReadOnly : dbConnection::Mode::Existing);
    if (!connection)
        return connection.error();
    if (readOnly)
        return Database(std::move(connection.value()));
    if (connection.value()->isReadOnly())
        return dbError::make(Kind::ReadOnly, QStringLiteral("%1 can only be read").arg(path));
    if (const dbError e = followCollationRules(*connection.value()); !e.ok()) {
        // A file that cannot be read is not opened; one whose indexes
        // could not be rebuilt (busy, or two names now one) still is.
        if (e.kind == Kind::Damaged || e.kind == Kind::WrongPassword || e.kind == Kind::Unreadable)
            return e;
    }
    return Database(std::move(connection.value()));
}

dbResult<Database> CreateDatabase(const QString& path, const QString& password)
{
    if (dbFiles::inspect(path).kind != Kind::Missing)
        return dbError::make(Kind::Duplicate, QStringLiteral("%1 exists already").arg(path));
    auto connection = dbConnection::open(path, password.toUtf8(), dbConnection::Mode::Create);
    if (!connection)
        return connection.error();
    dbConnection& c = *connection.value();
    const dbError e = c.execute(
        QStringLiteral("BEGIN IMMEDIATE;"
                       "CREATE TABLE %1 (Name TEXT NOT NULL PRIMARY KEY COLLATE NOCASE, Value);"
                       "PRAGMA user_version = %2;"
                       "COMMIT")
            .arg(Database::PropertiesTable)
            .arg(qint32(c.collation().version())));
    if (!e.ok())
        return e;
    return Database(std::move(connection.value()));
}

} // namespace DBEngine
