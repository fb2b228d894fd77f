#pragma once

#include <QByteArray>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A part of a test that must run in a process of its own: as another user,
// under a resource limit, or to be killed half-way. The child runs body and
// ends with what it returns, without running the parent's exit handlers;
// a watchdog alarm ends a child that hangs.
namespace child {

inline pid_t start(const std::function<int()>& body, unsigned watchdogSeconds = 60)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(watchdogSeconds);
        ::_exit(body());
    }
    return pid;
}

// The child's exit code, or 128 + the signal that ended it.
inline int wait(pid_t pid)
{
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline int run(const std::function<int()>& body, unsigned watchdogSeconds = 60)
{
    return wait(start(body, watchdogSeconds));
}

// Runs body in a child and hands back what it wrote to its report pipe
// (the string it returns), with *code set to its exit code.
inline QByteArray report(const std::function<QByteArray()>& body, int* code = nullptr, unsigned watchdogSeconds = 60)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return "pipe failed";
    const pid_t pid = start(
        [&] {
            ::close(fds[0]);
            const QByteArray text = body();
            const ssize_t n = ::write(fds[1], text.constData(), std::size_t(text.size()));
            return n == text.size() ? 0 : 1;
        },
        watchdogSeconds);
    ::close(fds[1]);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        text.append(buffer, n);
    }
    ::close(fds[0]);
    const int status = wait(pid);
    if (code)
        *code = status;
    return text;
}

// Drops the administrator's rights for good (in a child), so that
// permissions apply; true when the process is not the administrator after.
inline bool becomeUnprivileged()
{
    if (::geteuid() != 0)
        return true;
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody->pw_gid) == 0 && ::setuid(nobody->pw_uid) == 0 &&
           ::geteuid() != 0;
}

} // namespace child
