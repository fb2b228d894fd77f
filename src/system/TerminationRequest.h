#pragma once

#include <functional>

// Runs a handler on the event loop when the process is asked to end (SIGTERM,
// SIGINT, SIGHUP: a session logging out, a service manager stopping it), so
// the program can close its windows and save its settings as on a normal quit.
namespace TerminationRequest {
void install(std::function<void()> handler);
}
