#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Writing a document the user named (a PDF file) without ever writing
// through what lies at that name: the document is written to a temporary
// file in the destination's folder and renamed over the destination only
// when the destination is absent or a regular file. A link at the name is
// refused, never followed (its target is another user's file as often as
// not); a device, pipe, socket or folder is refused, never replaced; and the
// document may not take the place of the files the caller guards (its own
// input, the program's own files), compared by device and inode so that any
// other name for them is caught too, or, for a guarded file not made yet, by
// its folder and name. Nothing is written on a refusal. The temporary files
// a stopped run left for the same name are removed when the next one writes.
//
// This is the POSIX implementation; a Windows build replaces it.
namespace outputFile {

enum class Error {
    None,
    Link,          // a symbolic link lies at the name
    Folder,        // a folder lies at the name
    Device,        // a character or block device lies at the name
    Pipe,          // a named pipe (FIFO) lies at the name
    Socket,        // a socket lies at the name
    Guarded,       // the name is one of the guarded files (Problem::guard says which)
    ReadOnlyFile,  // the file there has no write permission for us
    MissingFolder, // the folder does not exist
    PathNotFolder, // something on the way to the folder is not a folder
    FolderDenied,  // we may not create or replace a file in the folder
    ReadOnlyDisk,  // the folder lies on a disk mounted read-only
    DiskFull,      // no room left (disk, quota or file-size limit)
    WriteFailed,   // any other error: Problem::detail has the system's words
};

// A file the document must never replace, and how the caller names it to the user.
struct Guard
{
    QString path;
    QString name;
};

struct Problem
{
    Error error = Error::None;
    QString guard;  // for Guarded: the guard's name
    QString detail; // the system's own words, for the log and for WriteFailed
    bool ok() const { return error == Error::None; }
};

// Whether a document may be written at path now, looking without following
// a link at the name itself.
Problem check(const QString& path, const QList<Guard>& guards);

// One document on its way to path. open() checks the destination and makes
// the temporary file; write() adds to it; commit() checks the destination
// again and renames the temporary file over it. Anything short of a commit
// leaves the destination as it was and removes the temporary file.
class Writer
{
public:
    Writer(const QString& path, QList<Guard> guards);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Problem open();
    Problem write(const char* data, std::int64_t size);
    Problem commit();

private:
    void discard();

    QString m_path;
    QList<Guard> m_guards;
    int m_folder = -1;
    int m_fd = -1;
    QByteArray m_name;
    QByteArray m_temporary;
    bool m_existed = false;
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
};

// The whole document at once.
Problem write(const QString& path, const QByteArray& bytes, const QList<Guard>& guards);

} // namespace outputFile
