#include "safeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <ctime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Temporary files older than this belong to nobody, whatever their process id says.
constexpr std::int64_t kStaleAfterNs = std::int64_t(10) * 60 * 1000 * 1000 * 1000;

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

std::int64_t nanoseconds(const timespec& t)
{
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

safeFile::Info infoOf(const struct stat& st, std::int64_t maxBytes)
{
    safeFile::Info info;
    info.exists = true;
    info.stamp = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size),
                  nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
    info.mode = st.st_mode & 07777;
    info.owner = st.st_uid;
    info.group = st.st_gid;
    if (!S_ISREG(st.st_mode))
        info.error = safeFile::Error::NotRegularFile;
    else if (st.st_size > maxBytes)
        info.error = safeFile::Error::TooLarge;
    return info;
}

// What a failed creation or write in the folder means to the user.
safeFile::Error writeErrorOf(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return safeFile::Error::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
        return safeFile::Error::FolderNotWritable;
    default:
        return safeFile::Error::WriteFailed;
    }
}

int openNoFollow(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

void syncFolderOf(const QByteArray& path)
{
    const int slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // makes the rename itself durable; nothing to report when it cannot
        ::close(fd);
    }
}

} // namespace

namespace safeFile {

std::int64_t now()
{
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

Info inspect(const QString& path, std::int64_t maxBytes)
{
    struct stat st{};
    if (::lstat(nativePath(path).constData(), &st) != 0) {
        Info info;
        // A folder on the way that is no folder, or one we may not enter, is
        // as good as missing for reading; writing will say why it fails.
        return info;
    }
    return infoOf(st, maxBytes);
}

Contents read(const QString& path, std::int64_t maxBytes)
{
    Contents c;
    c.readAt = now();
    const QByteArray native = nativePath(path);
    // Look before opening: opening some devices does something by itself.
    c.info = inspect(path, maxBytes);
    if (!c.info.exists || c.info.error != Error::None)
        return c;
    // O_NONBLOCK: something swapped in since the look must not hang us.
    const int fd = openNoFollow(native, O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            c.info = Info{};
        } else {
            c.info.error = errno == ELOOP ? Error::NotRegularFile : Error::Unreadable;
        }
        return c;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        c.info.error = Error::Unreadable;
        ::close(fd);
        return c;
    }
    c.info = infoOf(st, maxBytes);
    if (c.info.error == Error::None) {
        // Read one byte past the limit, so a file that grew since fstat is caught too.
        c.bytes.resize(qsizetype(st.st_size) + 1);
        qsizetype got = 0;
        for (;;) {
            if (got == c.bytes.size()) {
                if (got > maxBytes)
                    break;
                c.bytes.resize(std::min<qsizetype>(got * 2 + 1, maxBytes + 1));
            }
            const ssize_t n = ::read(fd, c.bytes.data() + got, std::size_t(c.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                c.info.error = Error::Unreadable;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (got > maxBytes)
            c.info.error = Error::TooLarge;
        c.bytes.truncate(c.info.error == Error::None ? got : 0);
    }
    ::close(fd);
    return c;
}

Lock::Lock(const QString& path, int timeoutMs) : m_path(nativePath(path + QStringLiteral(".lock")))
{
    const std::int64_t deadline = now() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        int fd = openNoFollow(m_path, O_RDWR | O_CREAT | O_NONBLOCK, 0666);
        if (fd < 0 && errno == EACCES)
            fd = openNoFollow(m_path, O_RDONLY | O_NONBLOCK); // another user's lock file
        if (fd < 0) {
            m_error = errno == ELOOP ? Error::NotRegularFile : writeErrorOf(errno);
            return;
        }
        struct stat mine{};
        if (::fstat(fd, &mine) != 0 || !S_ISREG(mine.st_mode)) {
            ::close(fd);
            m_error = Error::NotRegularFile;
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before us removes the lock file as it lets go; a lock
            // on a removed file locks nothing, so take the one now in its place.
            struct stat current{};
            if (::lstat(m_path.constData(), &current) == 0 && current.st_dev == mine.st_dev &&
                current.st_ino == mine.st_ino) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK && error != EINTR) {
            m_error = Error::WriteFailed;
            return;
        }
        if (now() > deadline) {
            m_error = Error::Busy;
            return;
        }
        ::usleep(5000);
    }
}

Lock::~Lock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that nobody can be waiting on it unseen.
    ::unlink(m_path.constData());
    ::close(m_fd);
}

Error checkWritable(const QString& path, const Info& existing)
{
    if (!existing.exists)
        return Error::None;
    // No write permission at all is the user's way of freezing the file, which
    // holds even for the administrator, whom access() lets write anything.
    if ((existing.mode & 0222) == 0)
        return Error::ReadOnlyFile;
    if (::faccessat(AT_FDCWD, nativePath(path).constData(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return errno == EROFS ? Error::FolderNotWritable : Error::ReadOnlyFile;
    return Error::None;
}

Error replace(const QString& path, const QByteArray& bytes, const Info& existing, Stamp* written)
{
    const QByteArray target = nativePath(path);
    const QByteArray temporary = target + ".tmp-" + QByteArray::number(qint64(::getpid()));
    // Ours from an earlier, interrupted write: this process holds the lock now.
    int fd = openNoFollow(temporary, O_WRONLY | O_CREAT | O_EXCL, existing.exists ? 0600 : 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(temporary.constData()) == 0)
        fd = openNoFollow(temporary, O_WRONLY | O_CREAT | O_EXCL, existing.exists ? 0600 : 0666);
    if (fd < 0)
        return writeErrorOf(errno);

    Error error = Error::None;
    const auto fail = [&](Error e) {
        if (error == Error::None)
            error = e;
    };
    if (existing.exists) {
        // Only the administrator may give a file away; others keep their own.
        if (existing.owner != ::geteuid() || existing.group != ::getegid())
            (void)::fchown(fd, existing.owner, existing.group);
        if (::fchmod(fd, existing.mode) != 0)
            fail(writeErrorOf(errno));
    }
    if (error == Error::None && !writeAll(fd, bytes.constData(), std::size_t(bytes.size())))
        fail(writeErrorOf(errno));
    // Flushed before the rename: after a crash of the machine the name must not
    // point at a file whose blocks never reached the disk.
    if (error == Error::None && ::fsync(fd) != 0)
        fail(writeErrorOf(errno));
    if (::close(fd) != 0)
        fail(writeErrorOf(errno));
    if (error == Error::None && ::rename(temporary.constData(), target.constData()) != 0)
        fail(writeErrorOf(errno));
    if (error != Error::None) {
        ::unlink(temporary.constData());
        return error;
    }
    syncFolderOf(target);
    // Taken after the rename, which sets the status-change time: the stamp
    // must be the one a reader sees.
    struct stat st{};
    if (written && ::lstat(target.constData(), &st) == 0)
        *written = infoOf(st, INT64_MAX).stamp;
    return Error::None;
}

void removeStaleTemporaries(const QString& path)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + QStringLiteral(".tmp-");
    const QDir folder = file.dir();
    const QStringList names = folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    const std::int64_t limit = now() - kStaleAfterNs;
    for (const QString& name : names) {
        bool isNumber = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&isNumber);
        if (!isNumber || pid <= 0 || name.mid(prefix.size()).startsWith(u'+'))
            continue; // not one of ours
        const QByteArray native = nativePath(folder.filePath(name));
        struct stat st{};
        if (::lstat(native.constData(), &st) != 0)
            continue;
        const bool gone = ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
        if (gone || nanoseconds(st.st_mtim) < limit)
            ::unlink(native.constData());
    }
}

} // namespace safeFile
