/*
 * Maps an SQLite extended result code to the program's failure kinds, keeping the code and
 * message; success codes give an empty error.
 */
#include "system/dbError.h"

#include <sqlcipher/sqlite3.h>

dbError dbError::fromEngine(int extendedCode, const QString& message)
{
    Kind kind = Kind::Failed;
    // The low byte is the primary code: SQLITE_IOERR_SHORT_READ (522) masks to SQLITE_IOERR (10),
    // so extended codes fall into their families and are told apart below.
    switch (extendedCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return dbError{};
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        kind = Kind::Busy;
        break;
    case SQLITE_CORRUPT:
        kind = Kind::Damaged;
        break;
    // SQLCipher reports a wrong key this way too, since the decrypted first page does not read as
    // a database.
    case SQLITE_NOTADB:
        kind = Kind::WrongPassword;
        break;
    case SQLITE_FULL:
        kind = Kind::DiskFull;
        break;
    case SQLITE_READONLY:
        kind = Kind::ReadOnly;
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        kind = Kind::Unreadable;
        break;
    case SQLITE_CANTOPEN:
        kind = Kind::Unreadable;
        break;
    case SQLITE_IOERR:
        // A read past the end of the file: the file was cut short.
        kind = extendedCode == SQLITE_IOERR_SHORT_READ ? Kind::Damaged : Kind::Failed;
        break;
    case SQLITE_CONSTRAINT:
        kind = extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY || extendedCode == SQLITE_CONSTRAINT_UNIQUE
                   ? Kind::Duplicate
                   : Kind::Invalid;
        break;
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
        kind = Kind::Invalid;
        break;
    default:
        break;
    }
    return dbError{kind, extendedCode, message};
}
