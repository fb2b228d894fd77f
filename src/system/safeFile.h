#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Reading and replacing a small text file that anybody may have put in the
// program's place: only a regular file is read or replaced, never a link, a
// pipe or a device; its size is bounded; a replacement is atomic, durable,
// serialised between processes and keeps the file's permissions. Every
// failure says why, so that the caller can tell the user.
//
// This is the POSIX implementation; it is the one part of the profile
// functions a Windows build replaces.
namespace safeFile {

enum class Error {
    None,
    NotRegularFile,    // a link, folder, pipe or device lies in the file's place
    TooLarge,          // over the size limit: taken as damaged, never overwritten
    Unreadable,        // there, but we may not read it
    ReadOnlyFile,      // there, but not to be written by us
    FolderNotWritable, // the folder cannot take a new file (or does not exist)
    DiskFull,          // no room left (disk, quota or file-size limit)
    Busy,              // another process kept the file locked too long
    WriteFailed,       // any other input/output error
};

// What identifies one version of a file on disk. Two equal stamps, the later
// one taken once the clock has gone past `changed` by a margin, mean the same
// contents: any write sets the change time, and nobody can set it back.
struct Stamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified = 0; // ns since the epoch
    std::int64_t changed = 0;  // ns since the epoch (status change time)
    bool operator==(const Stamp&) const = default;
};

struct Info
{
    Error error = Error::None; // None, NotRegularFile, TooLarge or Unreadable
    bool exists = false;
    Stamp stamp;
    unsigned mode = 0; // permission bits
    unsigned owner = 0;
    unsigned group = 0;
};

// The file's state without opening it and without following a link.
Info inspect(const QString& path, std::int64_t maxBytes);

struct Contents
{
    Info info;
    QByteArray bytes;
    std::int64_t readAt = 0; // the clock (ns since the epoch) just before the stamp was taken
};

// Reads the whole file when it is a regular file of at most maxBytes; a
// missing file reads as empty with exists false. Never blocks on a pipe or
// device, never follows a link.
Contents read(const QString& path, std::int64_t maxBytes);

// Now, on the clock file times are taken from (ns since the epoch).
std::int64_t now();

// An advisory lock on "<path>.lock" between the processes that replace path.
// The lock file is removed again when the lock ends.
class Lock
{
public:
    // Waits up to timeoutMs for the lock; error() tells why there is none.
    Lock(const QString& path, int timeoutMs);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool held() const { return m_fd >= 0; }
    Error error() const { return m_error; }

private:
    QByteArray m_path;
    int m_fd = -1;
    Error m_error = Error::None;
};

// Whether an existing file may be replaced by this user: it has some write
// permission, and this user may write it.
Error checkWritable(const QString& path, const Info& existing);

// Replaces path by a file holding bytes: written to "<path>.tmp-<pid>",
// flushed to disk, then renamed over path, so that the file on disk is at
// every moment either the old one or the new one. An existing file's
// permissions (and, where allowed, owner) are kept. On failure the temporary
// file is removed and path is as it was. Sets *written to the new file's stamp.
Error replace(const QString& path, const QByteArray& bytes, const Info& existing, Stamp* written = nullptr);

// Removes temporary files of path left by a writer that died: those whose
// process no longer runs, and any older than a few minutes.
void removeStaleTemporaries(const QString& path);

} // namespace safeFile
