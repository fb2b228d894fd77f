#pragma once

#include <QString>

// What went wrong with a database operation, as a value: what kind of
// failure it was, the engine's own result code and the engine's message
// (English, for developers; the program tells the user in its own words).
struct dbError
{
    enum class Kind {
        None,
        Missing,       // no file at the path
        NotAFile,      // a link, folder, pipe or device in the file's place
        Damaged,       // the file is cut short or its pages are not what was written
        NotADatabase,  // a file, but not an encrypted database (a plain SQLite file, say)
        WrongPassword, // an encrypted file that the password does not open
        Unreadable,    // the file may not be read or written by this user
        ReadOnly,      // the file opens, but cannot be written
        Busy,          // another connection kept the file locked past the busy timeout
        DiskFull,
        Duplicate,     // a row with that primary key exists already
        Invalid,       // a value the field does not take (type, size, empty text)
        NotFound,      // no such property, field or table
        NoCurrentRow,  // the record set is before its first row, past its last, or empty
        RowDeleted,    // the row was removed (by another connection) since the record set was opened
        NotUpdatable,  // a read-only record set, or a query over more than one table
        Failed,        // anything else: the engine's message says what
    };

    Kind kind = Kind::None;
    int code = 0; // the engine's extended result code, 0 when the failure is not the engine's
    QString message;

    bool ok() const { return kind == Kind::None; }

    static dbError make(Kind kind, const QString& message, int code = 0) { return dbError{kind, code, message}; }
    // The kind of an engine result code.
    static dbError fromEngine(int extendedCode, const QString& message);
};
