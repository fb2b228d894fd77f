#pragma once

#include "platform/Database.h"
#include "system/dbResult.h"

#include <QString>

// Opens and creates the program's database files: SQLite with a password
// (SQLCipher, in its version 3 file format), shared with every other
// process that opens the same file, read and written.
namespace DBEngine {

// The database at path, under password. Fails with Missing, NotAFile,
// Damaged (empty, cut short, pages that do not read back), NotADatabase (a
// database without a password), WrongPassword (or a file that is no
// database at all: the two cannot be told apart), Unreadable or ReadOnly.
// When the rules that order names have changed since the file's indexes
// were built, the indexes are rebuilt on the way.
//
// Opened readOnly, the file is never written, by this program or for it: it
// opens where it may only be read, its indexes stay as they were built, and
// no companion file is left beside it. Opened to be written, companions a
// read-only opening left with fewer permissions than the file are given the
// file's, when this user owns them.
dbResult<Database> OpenDatabase(const QString& path, const QString& password, bool readOnly = false);

// A new, empty database at path under password, with the table for its
// properties. Fails (Duplicate) when something lies at path already.
dbResult<Database> CreateDatabase(const QString& path, const QString& password);

} // namespace DBEngine
