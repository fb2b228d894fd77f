/*
 * Wraps one sqlite3_stmt. Values are bound by their Qt type, rows are stepped through, and columns
 * are read back as QVariants. Each statement has a single owner and is moved, never copied; the
 * destructor finalises it. The database handle is kept only to fetch error messages. Callers bind,
 * then step until false, reading values while a row is current.
 */
#include "system/dbStatement.h"

#include <sqlcipher/sqlite3.h>

#include <utility>

dbStatement::~dbStatement()
{
    sqlite3_finalize(m_stmt);
}

// The moved-from object keeps null pointers, and sqlite3_finalize on null does nothing.
dbStatement::dbStatement(dbStatement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr))
{
}

dbStatement& dbStatement::operator=(dbStatement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalised before the other's is taken, since nothing else
        // would release it.
        sqlite3_finalize(m_stmt);
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
    }
    return *this;
}

// sqlite3_errmsg gives the connection's latest message, so this must run before another call on
// that connection replaces it.
dbError dbStatement::errorOf(int resultCode) const
{
    return dbError::fromEngine(resultCode, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

dbError dbStatement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::QString: {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, needed because text is destroyed at
            // the end of this case.
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::UChar:
        case QMetaType::Char:
        case QMetaType::SChar:
            // Booleans bind as 0 or 1 and every listed integer type widens to 64 bits; an unsigned
            // long long is not listed and gets the error below.
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        default:
            return dbError::make(dbError::Kind::Invalid,
                                 QStringLiteral("no database type for a value of type %1").arg(QString::fromLatin1(value.typeName())));
        }
    }
    return rc == SQLITE_OK ? dbError{} : errorOf(rc);
}

dbError dbStatement::bindAll(const QVariantList& values)
{
    // Counting first turns a missing or extra value into an error, instead of leaving a parameter
    // unbound as NULL.
    if (values.size() != sqlite3_bind_parameter_count(m_stmt))
        return dbError::make(dbError::Kind::Failed, QStringLiteral("%1 values for %2 parameters")
                                                         .arg(values.size())
                                                         .arg(sqlite3_bind_parameter_count(m_stmt)));
    for (int i = 0; i < values.size(); ++i)
        if (const dbError e = bind(i + 1, values[i]); !e.ok())
            return e;
    return {};
}

dbResult<bool> dbStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is taken before the reset, which leaves the statement ready to run again.
    const dbError error = errorOf(rc);
    sqlite3_reset(m_stmt);
    return error;
}

void dbStatement::reset()
{
    sqlite3_reset(m_stmt);
}

int dbStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString dbStatement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString dbStatement::columnTable(int column) const
{
    return QString::fromUtf8(sqlite3_column_table_name(m_stmt, column));
}

QVariant dbStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, column));
    case SQLITE_TEXT: {
        // The text pointer is fetched before the byte count, the order SQLite requires for the
        // length to match the UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(bytes, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}
