/*
 * Handles database files at the file-system level, below the engine. inspect sorts what lies at a
 * path using lstat and a read of its first page. publish gives a finished temporary database its
 * final name without replacing one another process made. The other functions look after the
 * journal, log and log-index companions that travel with a database. temporaryFor and
 * removeStaleTemporaries share the ".tmp-<pid>" naming, which lets a later run tell a dead
 * process's leftovers from files still being built.
 */
#include "system/dbFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbFiles {

namespace {

constexpr qint64 kPageBytes = 1024; // the smallest page a database file has
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// Flushes the folder entry after a link or rename, so that the new name lasts through a crash and
// not only the file's contents; failures are ignored.
void syncFolderOf(const QByteArray& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

} // namespace

dbError inspect(const QString& path)
{
    using Kind = dbError::Kind;
    const QByteArray file = native(path);
    struct stat st{};
    // lstat rather than stat, so that a link is reported as NotAFile instead of being followed.
    if (::lstat(file.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return dbError::make(Kind::Missing, QStringLiteral("no file at %1").arg(path));
        return dbError::make(Kind::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(st.st_mode))
        return dbError::make(Kind::NotAFile, QStringLiteral("%1 is not a regular file").arg(path));
    if (st.st_size < kPageBytes)
        return dbError::make(Kind::Damaged, QStringLiteral("%1 is shorter than one page").arg(path));
    // O_NOFOLLOW refuses a link put in the file's place since the lstat; O_NONBLOCK keeps a pipe
    // swapped in from blocking the read.
    const int fd = ::open(file.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return dbError::make(Kind::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    char head[kPageBytes];
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n != ssize_t(sizeof head))
        return dbError::make(Kind::Unreadable, QStringLiteral("%1 could not be read").arg(path));
    static const char plain[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    if (std::memcmp(head, plain, sizeof plain) == 0)
        return dbError::make(Kind::NotADatabase, QStringLiteral("%1 is a database without a password").arg(path));
    // An encrypted first page starts with its random salt: all zeros is a
    // file whose blocks never reached the disk.
    bool zeros = true;
    for (char c : head)
        zeros = zeros && c == 0;
    if (zeros)
        return dbError::make(Kind::Damaged, QStringLiteral("%1 starts with an empty page").arg(path));
    return {};
}

QString temporaryFor(const QString& path)
{
    return path + QStringLiteral(".tmp-") + QString::number(QCoreApplication::applicationPid());
}

dbError publish(const QString& temporary, const QString& path)
{
    const QByteArray from = native(temporary);
    const QByteArray to = native(path);
    // A link fails when the name is taken, where a rename would replace the
    // other copy's file.
    int rc = ::link(from.constData(), to.constData());
    if (rc != 0 && errno != EEXIST) {
        // A file system without hard links: the name is checked, then taken.
        struct stat st{};
        if (::lstat(to.constData(), &st) == 0)
            errno = EEXIST;
        else
            rc = ::rename(from.constData(), to.constData());
    }
    if (rc != 0) {
        const int error = errno;
        // On every failure the temporary is removed with its companions, so no half-published
        // database is left behind.
        remove(temporary);
        if (error == EEXIST)
            return dbError::make(dbError::Kind::Duplicate, QStringLiteral("%1 exists already").arg(path));
        return dbError::make(error == ENOSPC ? dbError::Kind::DiskFull : dbError::Kind::Unreadable,
                             QString::fromLocal8Bit(std::strerror(error)));
    }
    ::unlink(from.constData());
    // After a link both names pointed at the file and the temporary one was just dropped; after a
    // rename that unlink finds nothing.
    syncFolderOf(to);
    return {};
}

Access access(const QString& path)
{
    // SQLite makes its companions beside the file, so the folder must be writable and searchable
    // as well as the file.
    if (::access(native(path).constData(), W_OK) != 0)
        return Access::FileReadOnly;
    if (::access(native(QFileInfo(path).absolutePath()).constData(), W_OK | X_OK) != 0)
        return Access::FolderReadOnly;
    return Access::Writable;
}

bool hasWriteAheadLog(const QString& path)
{
    struct stat st{};
    // An empty regular log holds no changes and does not count; an entry that is not a regular
    // file does count, so the immutable read-only opening is not used.
    return ::lstat((native(path) + "-wal").constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

void matchCompanionModes(const QString& path)
{
    const QByteArray file = native(path);
    struct stat db{};
    if (::stat(file.constData(), &db) != 0 || !S_ISREG(db.st_mode))
        return;
    // Only read and write bits are compared: for a database of 0644 and a log of 0444, 0644 &
    // ~0444 is 0200, so the log becomes 0644.
    const mode_t wanted = db.st_mode & 0666;
    for (const char* companion : kCompanions) {
        const int fd = ::open((file + companion).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st{};
        // Only this user's regular files are changed, and bits already set on a companion are
        // kept.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (wanted & ~st.st_mode) != 0)
            (void)::fchmod(fd, (st.st_mode & 07777) | wanted);
        ::close(fd);
    }
}

QString unwritableCompanion(const QString& path)
{
    const QByteArray file = native(path);
    for (const char* companion : kCompanions) {
        const QByteArray name = file + companion;
        struct stat st{};
        // An entry counts only if it exists; lstat does not follow a link, while access judges the
        // link's target.
        if (::lstat(name.constData(), &st) == 0 && ::access(name.constData(), W_OK) != 0)
            return QFile::decodeName(name);
    }
    return QString();
}

void remove(const QString& path)
{
    const QByteArray file = native(path);
    ::unlink(file.constData());
    for (const char* companion : kCompanions)
        ::unlink((file + companion).constData());
}

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QStringLiteral(".tmp-");
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System)) {
        bool isNumber = false;
        // For "db.tmp-1234-wal" the tail is no number, so companions are skipped; toLongLong would
        // accept a leading '+', which is refused.
        const qint64 pid = name.mid(prefix.size()).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || name.mid(prefix.size()).startsWith(u'+'))
            continue; // a companion, removed with its database, or not ours
        // Signal 0 only asks whether the process exists: ESRCH means it is gone, while EPERM
        // (alive, another user's) leaves the file alone.
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            remove(folder.filePath(name));
    }
}

} // namespace dbFiles
