// The signals that end a long-running command (SIGINT, SIGTERM) and the
// waits they cut short. A wait sleeps on the kernel's timer for the whole
// rest of its time (never a busy loop through its last millisecond), and a
// stop signal that comes before or during it ends it at once: the handler
// writes to a pipe the wait watches, so a signal between the check and the
// sleep is not missed.
#pragma once

#include <chrono>

namespace StopSignals {

// Installs the handlers (once; later calls change nothing). False when the
// pipe could not be made; the handlers are then not installed.
bool Install();
// The signal that asked to stop, 0 while none came.
int Received();
// Sleeps until the time or a stop signal, whichever comes first; false when
// a stop signal came (also one that came before the call).
bool SleepUntil(std::chrono::steady_clock::time_point until);
bool SleepFor(std::chrono::milliseconds time);

} // namespace StopSignals
