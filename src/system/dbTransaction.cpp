/*
 * Wraps a connection's write transaction. begin() either issues BEGIN IMMEDIATE and owns what it
 * starts, or, when one is already open, returns a joiner that owns nothing. Only an owner commits,
 * and an owner that never commits rolls back on destruction.
 */
#include "system/dbTransaction.h"

#include "system/dbConnection.h"

#include <utility>

dbResult<dbTransaction> dbTransaction::begin(dbConnection& connection)
{
    if (connection.inTransaction())
        return dbTransaction(&connection, false);
    if (const dbError e = connection.execute(QStringLiteral("BEGIN IMMEDIATE")); !e.ok())
        return e;
    return dbTransaction(&connection, true);
}

dbTransaction::dbTransaction(dbTransaction&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)), m_own(std::exchange(other.m_own, false))
{
}

dbTransaction::~dbTransaction()
{
    if (m_own && m_connection && m_connection->inTransaction())
        m_connection->execute(QStringLiteral("ROLLBACK"));
}

dbError dbTransaction::commit()
{
    if (!m_own || !m_connection)
        return {};
    const dbError e = m_connection->execute(QStringLiteral("COMMIT"));
    // A failed COMMIT keeps ownership, so the destructor still rolls back.
    if (e.ok())
        m_own = false;
    return e;
}
