#pragma once

#include "system/dbResult.h"

class dbConnection;

// A write transaction: begun at once with the write lock taken (waiting up
// to the connection's busy timeout for another process to let go of it),
// committed by commit(), rolled back when it ends without one. Inside a
// transaction already open on the connection it joins that one, and the
// outer transaction decides.
//
// Keep it short: never hold one while waiting for a person.
class dbTransaction
{
public:
    static dbResult<dbTransaction> begin(dbConnection& connection);
    ~dbTransaction();
    dbTransaction(dbTransaction&& other) noexcept;
    dbTransaction& operator=(dbTransaction&&) = delete;
    dbTransaction(const dbTransaction&) = delete;

    dbError commit();

private:
    dbTransaction(dbConnection* connection, bool own) : m_connection(connection), m_own(own) {}

    dbConnection* m_connection = nullptr;
    bool m_own = false;
};
