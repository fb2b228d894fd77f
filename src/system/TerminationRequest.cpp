/*
 * Turns termination signals into a call on the event loop through a connected socket pair. The
 * signal handler writes one byte to one end, and a socket notifier on the other end reads it and
 * runs the handler on the thread that installed it.
 */
#include "TerminationRequest.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_fds[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    // A single write() is allowed in a signal handler; the notifier does the rest outside it.
    [[maybe_unused]] auto n = ::write(g_fds[0], &c, 1); // only async-signal-safe work here
}
} // namespace

namespace TerminationRequest {

void install(std::function<void()> handler)
{
    // Installs only once: a second call, or a failed socketpair(), leaves the signals as they were
    // and drops the handler.
    if (g_fds[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_fds) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_fds[1], QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char c;
        [[maybe_unused]] auto n = ::read(g_fds[1], &c, 1);
        handler();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART lets system calls that a signal interrupts resume instead of failing.
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

} // namespace TerminationRequest
