/*
 * Reads the user's full name from the password database entry of the real user ID. The comment
 * field is cut at its first comma, decoded in the local 8-bit encoding, trimmed, and rejected when
 * too long.
 */
#include "system/UserAccount.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>

#include <vector>
#endif

namespace UserAccount {

QString fullNameFromGecos(const QByteArray& gecos)
{
    const qsizetype comma = gecos.indexOf(',');
    const QString name = QString::fromLocal8Bit(comma < 0 ? gecos : gecos.left(comma)).trimmed();
    // The limit counts UTF-16 code units after trimming; " Ana ,x" gives "Ana".
    if (name.size() > MaxFullName)
        return QString();
    return name;
}

QString fullName()
{
#ifdef Q_OS_UNIX
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() returns -1 when the system sets no limit, and a 16384-byte buffer is used instead.
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A lookup error, a missing entry and an entry with no comment field all give an empty name.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_gecos)
        return QString();
    return fullNameFromGecos(QByteArray(found->pw_gecos));
#else
    return QString();
#endif
}

} // namespace UserAccount
