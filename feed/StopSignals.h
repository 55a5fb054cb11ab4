// The signals that end a long-running command (SIGINT, SIGTERM, SIGHUP) and the
// waits they cut short. A wait sleeps on the kernel's timer for the whole
// rest of its time (never a busy loop through its last millisecond), and a
// stop signal that comes before or during it ends it at once: the handler
// writes to a pipe the wait watches, so a signal between the check and the
// sleep is not missed.
#pragma once

#include <chrono>

// Installs the handlers. False when the pipe could not be made: the waits
// then sleep without it, and a signal just before one is seen only after it.
bool InstallStopSignals();
// The signal that asked to stop, 0 while none came.
int StopSignal();
inline bool StopRequested()
{
    return StopSignal() != 0;
}
// Sleeps until the time or a stop signal, whichever comes first; false when
// a stop signal came (also one that came before the call).
bool PauseUntil(std::chrono::steady_clock::time_point until);
bool PauseFor(std::chrono::milliseconds time);

// How a wait that also watches a descriptor ended.
enum class PauseEnd { TimeUp, Stopped, Woken };
// As PauseUntil, and ends too while wake (a descriptor; -1 for none) is
// readable. The wait does not read it: the one who wrote to it empties it
// once its news is taken, or every later wait ends at once.
PauseEnd PauseUntil(std::chrono::steady_clock::time_point until, int wake);
