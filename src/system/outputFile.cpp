#include "system/outputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <ctime>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace outputFile {

namespace {

Problem problemOf(Error error, int code = 0)
{
    Problem p;
    p.error = error;
    if (code)
        p.detail = QString::fromLocal8Bit(std::strerror(code));
    return p;
}

// What a failed system call on the folder or the file means to the user.
Problem fromErrno(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return problemOf(Error::DiskFull, code);
    case EROFS:
        return problemOf(Error::ReadOnlyDisk, code);
    case EACCES:
    case EPERM:
        return problemOf(Error::FolderDenied, code);
    case ENOENT:
        return problemOf(Error::MissingFolder, code);
    case ENOTDIR:
        return problemOf(Error::PathNotFolder, code);
    case EISDIR:
        return problemOf(Error::Folder, code);
    default:
        return problemOf(Error::WriteFailed, code);
    }
}

Error kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return Error::None;
    if (S_ISLNK(mode))
        return Error::Link;
    if (S_ISDIR(mode))
        return Error::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Error::Device;
    if (S_ISFIFO(mode))
        return Error::Pipe;
    return Error::Socket;
}

// The guard the file (dev, ino) is. A guard is looked at through its links:
// what matters is the file the program reads.
const Guard* guardOf(const struct stat& st, const QList<Guard>& guards)
{
    for (const Guard& g : guards) {
        struct stat gs{};
        if (!g.path.isEmpty() && ::stat(QFile::encodeName(g.path).constData(), &gs) == 0 && gs.st_dev == st.st_dev &&
            gs.st_ino == st.st_ino)
            return &g;
    }
    return nullptr;
}

// When this run started: a temporary file older than that is no work of ours.
const timespec kRunStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool olderThanRun(const struct stat& st)
{
    return st.st_mtim.tv_sec < kRunStart.tv_sec ||
           (st.st_mtim.tv_sec == kRunStart.tv_sec && st.st_mtim.tv_nsec < kRunStart.tv_nsec);
}

// Whether entry is one of our temporary files for the document name:
// ".name.<letters and digits>.tmp".
bool isTemporaryFor(const QByteArray& entry, const QByteArray& name)
{
    const QByteArray start = "." + name + ".";
    if (!entry.startsWith(start) || !entry.endsWith(".tmp") || entry.size() <= start.size() + 4)
        return false;
    const QByteArray middle = entry.mid(start.size(), entry.size() - start.size() - 4);
    return std::all_of(middle.begin(), middle.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// Removes the temporary files a run that was stopped (killed, or the
// machine turned off) left for name in the folder: regular files of ours,
// of our pattern, older than this run, and that no live writer holds (each
// holds a lock on its own while it writes).
void removeLeftovers(int folder, const QByteArray& name)
{
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray entry(e->d_name);
        if (!isTemporaryFor(entry, name))
            continue;
        const int fd = ::openat(folder, entry.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        struct stat st{};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && olderThanRun(st) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(folder, entry.constData(), 0);
        if (fd >= 0)
            ::close(fd);
    }
    ::closedir(dir);
}

// The guard that is not there yet but would be made at name in folder: the
// program's own files are guarded before they are first written.
const Guard* absentGuardAt(int folder, const QByteArray& name, const QList<Guard>& guards)
{
    struct stat fs{};
    if (::fstat(folder, &fs) != 0)
        return nullptr;
    for (const Guard& g : guards) {
        const QFileInfo info(g.path);
        struct stat gs{};
        if (g.path.isEmpty() || QFile::encodeName(info.fileName()) != name ||
            ::lstat(QFile::encodeName(g.path).constData(), &gs) == 0)
            continue;
        if (::stat(QFile::encodeName(info.absolutePath()).constData(), &gs) == 0 && gs.st_dev == fs.st_dev &&
            gs.st_ino == fs.st_ino)
            return &g;
    }
    return nullptr;
}

Problem guarded(const Guard& g)
{
    Problem p = problemOf(Error::Guarded);
    p.guard = g.name;
    return p;
}

// The folder of path, opened for the *at calls; -1 with *problem set when it cannot be.
int openFolder(const QString& path, QByteArray* name, Problem* problem)
{
    const QFileInfo info(path);
    *name = QFile::encodeName(info.fileName());
    if (name->isEmpty() || *name == "." || *name == "..") {
        *problem = problemOf(Error::Folder);
        return -1;
    }
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const int fd = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *problem = fromErrno(errno);
        return -1;
    }
    // Root may write anywhere but on a read-only disk; others only where allowed.
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) != 0) {
        *problem = fromErrno(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

// What lies at name in the folder, without following a link: st.st_ino is 0 when nothing does.
Problem inspectAt(int folder, const QByteArray& name, const QList<Guard>& guards, struct stat& st)
{
    st = {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        st = {};
        if (errno != ENOENT)
            return fromErrno(errno);
        const Guard* g = absentGuardAt(folder, name, guards);
        return g ? guarded(*g) : Problem{};
    }
    if (const Error kind = kindOf(st.st_mode); kind != Error::None)
        return problemOf(kind);
    if (const Guard* g = guardOf(st, guards))
        return guarded(*g);
    // No write permission at all is the owner's way of freezing a file, which
    // holds even for the administrator.
    if ((st.st_mode & 0222) == 0)
        return problemOf(Error::ReadOnlyFile);
    if (::faccessat(folder, name.constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EROFS ? problemOf(Error::ReadOnlyDisk, EROFS) : problemOf(Error::ReadOnlyFile, errno);
    return {};
}

void syncFolder(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename durable; nothing to tell when it cannot
        ::close(fd);
    }
}

} // namespace

Problem check(const QString& path, const QList<Guard>& guards)
{
    QByteArray name;
    Problem problem;
    const int folder = openFolder(path, &name, &problem);
    if (folder < 0)
        return problem;
    struct stat st{};
    problem = inspectAt(folder, name, guards, st);
    ::close(folder);
    return problem;
}

Writer::Writer(const QString& path, QList<Guard> guards) : m_path(path), m_guards(std::move(guards)) {}

Writer::~Writer()
{
    discard();
    if (m_folder >= 0)
        ::close(m_folder);
}

void Writer::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlinkat(m_folder, m_temporary.constData(), 0);
        m_temporary.clear();
    }
}

Problem Writer::open()
{
    Problem problem;
    m_folder = openFolder(m_path, &m_name, &problem);
    if (m_folder < 0)
        return problem;
    struct stat st{};
    if (problem = inspectAt(m_folder, m_name, m_guards, st); !problem.ok())
        return problem;
    m_existed = st.st_ino != 0;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    removeLeftovers(m_folder, m_name);
    // A fresh name each time, created only if nobody took it: a link planted
    // at a name we might pick is never opened.
    for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
        const QByteArray candidate = "." + m_name + "." + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                                     ".tmp";
        m_fd = ::openat(m_folder, candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = candidate;
            ::flock(m_fd, LOCK_EX); // a file of our own making: never waits
        }
        else if (errno != EEXIST)
            return fromErrno(errno);
    }
    if (m_fd < 0)
        return problemOf(Error::WriteFailed, EEXIST);
    // The file it replaces keeps its permissions.
    if (m_existed && ::fchmod(m_fd, st.st_mode & 07777) != 0) {
        const int code = errno;
        discard();
        return fromErrno(code);
    }
    return {};
}

Problem Writer::write(const char* data, std::int64_t size)
{
    if (m_fd < 0)
        return problemOf(Error::WriteFailed, EBADF);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, std::size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int code = errno;
            discard();
            return fromErrno(code);
        }
        data += n;
        size -= n;
    }
    return {};
}

Problem Writer::commit()
{
    if (m_fd < 0)
        return problemOf(Error::WriteFailed, EBADF);
    // Flushed before the rename: after a crash the name must not point at
    // blocks that never reached the disk.
    const int synced = ::fsync(m_fd) == 0 ? 0 : errno;
    const int closed = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    if (synced || closed) {
        discard();
        return fromErrno(synced ? synced : closed);
    }
    // Whatever took the destination's place meanwhile is looked at again.
    struct stat st{};
    Problem problem = inspectAt(m_folder, m_name, m_guards, st);
    const bool same = m_existed ? (st.st_dev == m_device && st.st_ino == m_inode) : st.st_ino == 0;
    if (problem.ok() && !same)
        problem = problemOf(Error::WriteFailed, EEXIST);
    if (problem.ok()) {
        // Where there was nothing, nothing that appears since is replaced.
        const unsigned flags = m_existed ? 0 : RENAME_NOREPLACE;
        int renamed = ::renameat2(m_folder, m_temporary.constData(), m_folder, m_name.constData(), flags);
        if (renamed != 0 && errno == EINVAL) // a file system that cannot promise it: as checked just now
            renamed = ::renameat(m_folder, m_temporary.constData(), m_folder, m_name.constData());
        if (renamed != 0)
            problem = fromErrno(errno);
        else
            m_temporary.clear();
    }
    if (!problem.ok()) {
        discard();
        return problem;
    }
    syncFolder(m_path);
    return {};
}

Problem write(const QString& path, const QByteArray& bytes, const QList<Guard>& guards)
{
    Writer writer(path, guards);
    if (Problem p = writer.open(); !p.ok())
        return p;
    if (Problem p = writer.write(bytes.constData(), bytes.size()); !p.ok())
        return p;
    return writer.commit();
}

} // namespace outputFile
