#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "system/safeFile.h"

// The five profile (INI file) functions the program's settings go through,
// with the calling convention of their Windows namesakes, and one more that
// writes a set of changes as one replacement of the file.
//
// A missing string argument is std::nullopt; an empty string is a real empty
// string. A buffer is a QString plus the size the caller allows: the function
// puts at most size - 1 characters into it and returns a count as described
// below; lists are NUL-separated, each item followed by one NUL.
//
// The file is Windows-1252 text; one that starts with a UTF-8 byte-order mark
// is read as UTF-8 and stays so. Section and key names compare without regard
// to letter case; spaces and tabs around names and values are not part of them;
// lines starting with ';' are comments. A change rewrites the file at once and
// atomically (a temporary file beside it, then renamed over it); lines the
// change does not concern are kept byte for byte, new lines end with CR LF.
//
// The file may come from anywhere, so only a regular file of at most MaxBytes
// is read or written: a link, a folder, a pipe, a device or a larger file reads
// as a file without sections and is never replaced. A file is parsed once; its
// reads are served from that parse until the file on disk changes.
//
// Writers in several processes take turns on a lock beside the file and read
// it again before changing it, so that none loses another's keys.
namespace profile {

using Error = safeFile::Error;

// Larger settings files are taken as damaged.
constexpr qint64 MaxBytes = 1024 * 1024;

// Why the calling thread's last write through the functions below failed
// (None when it worked), as GetLastError tells it for the Windows functions.
Error lastError();

// One change of a set written together. A missing value deletes the key, a
// missing key deletes the whole section, as in WritePrivateProfileString.
struct Change
{
    QString section;
    std::optional<QString> key;
    std::optional<QString> value;
};

// Applies every change in order and writes the file once: a reader, or a
// process killed on the way, sees either all the old values or all the new.
Error WritePrivateProfileChanges(const QList<Change>& changes, const QString& fileName);

// Removes temporary files that writers killed half-way left beside fileName.
// Writes do this too; the program calls it when it starts.
void removeStaleTemporaries(const QString& fileName);

// The value of key in section, or defaultText (empty when missing) when the
// key is not there. Returns the characters copied, never more than size - 1
// (a longer text is cut). A missing section lists the section names, a missing
// key the section's key names, in the list form of GetPrivateProfileSection.
int GetPrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                            const std::optional<QString>& defaultText, QString& buffer, int size,
                            const QString& fileName);

// Sets key=value in section, creating both as needed. A missing value deletes
// the key (a section that loses its last key keeps its [name] line), a missing
// key deletes the whole section, all three missing writes pending changes
// (there are none: every change is written at once). Returns false when the
// file could not be written; the file on disk is then as it was.
bool WritePrivateProfileString(const std::optional<QString>& section, const std::optional<QString>& key,
                               const std::optional<QString>& value, const QString& fileName);

// Every line of the section (comments and blank lines left out), each followed
// by a NUL. Returns the characters copied, counting those NULs; when the lines
// do not fit in size - 1 characters, returns size - 2 and the buffer holds what
// fitted.
int GetPrivateProfileSection(const QString& section, QString& buffer, int size, const QString& fileName);

// Replaces the lines of section with the NUL-separated lines of text (which
// ends at two NULs, or at its end), creating the section when it is missing.
bool WritePrivateProfileSection(const QString& section, const QString& text, const QString& fileName);

// The names of all sections in file order, each followed by a NUL; counts as
// GetPrivateProfileSection.
int GetPrivateProfileSectionNames(QString& buffer, int size, const QString& fileName);

} // namespace profile
