#pragma once

#include "system/dbError.h"

#include <QString>

// The files of a database as files: what lies at a path before the engine
// is let near it, and the steps that make a new database appear whole.
// A database file has companions beside it while it is in use (its journal,
// or its write-ahead log and that log's index); they go with it.
namespace dbFiles {

// What lies at path, without opening it as a database and without following
// a link: Missing, NotAFile (a link, folder, pipe or device, which the
// engine would follow or hang on), Unreadable, Damaged (empty, or shorter
// than one page), NotADatabase (a plain, unencrypted SQLite file); None for
// a regular file that may be an encrypted database.
dbError inspect(const QString& path);

// "<path>.tmp-<process id>": where this process builds a database before it
// is given its name.
QString temporaryFor(const QString& path);

// Gives the finished database at temporary the name path, unless a file
// took that name meanwhile (another copy of the program built one too):
// then temporary is removed and the result is Duplicate. The new name is
// flushed to the disk with its folder.
dbError publish(const QString& temporary, const QString& path);

// Whether this user may write the file at path (Writable), or why not: the
// file itself, or its folder, where the companions are made.
enum class Access { Writable, FileReadOnly, FolderReadOnly };
Access access(const QString& path);

// Whether a write-ahead log with something in it lies beside path: the
// changes of a copy that is running, or that stopped before folding them in.
bool hasWriteAheadLog(const QString& path);

// The companions of path this user owns are given the file's permissions
// where they have fewer. A copy that opened the file while it could only be
// read made them read-only; left so, they would keep the file from being
// written once it may be again.
void matchCompanionModes(const QString& path);

// The first companion of path that lies there and that this user may not
// write; empty when there is none.
QString unwritableCompanion(const QString& path);

// Removes a database file and its companions.
void remove(const QString& path);

// Removes the temporary databases of path that processes which no longer
// run left behind.
void removeStaleTemporaries(const QString& path);

} // namespace dbFiles
