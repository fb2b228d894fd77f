#pragma once

// For a command that works without an event loop turning: Ctrl+C, SIGTERM
// or SIGHUP sets a flag its work looks at between steps, so that it stops
// there and cleans up (a document half written is removed). A second one
// ends the process at once, as if nothing had been installed.
namespace InterruptRequest {
void install();
bool requested();
} // namespace InterruptRequest
