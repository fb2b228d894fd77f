/*
 * Turns the first SIGTERM, SIGINT or SIGHUP into a flag read by requested(), restoring the default
 * action so a second one ends the process.
 */
#include "InterruptRequest.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t g_requested = 0;

void onSignal(int sig)
{
    g_requested = 1;
    std::signal(sig, SIG_DFL); // only async-signal-safe work here
}
} // namespace

namespace InterruptRequest {

void install()
{
    for (int sig : {SIGTERM, SIGINT
#ifdef SIGHUP
                    , SIGHUP
#endif
         })
        std::signal(sig, onSignal);
}

bool requested()
{
    return g_requested != 0;
}

} // namespace InterruptRequest
