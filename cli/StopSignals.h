// The signals that ask a long command to stop (poll, and the writes that
// go page by page): the handler only notes the signal; the command looks
// at StopRequested() between steps, finishes the step in flight and ends.
#pragma once

// Installs the handler, without SA_RESTART so that a wait ends at once.
void InstallStopSignals();
// Whether a stop signal came since InstallStopSignals().
bool StopRequested();
// The signal that came, or 0.
int StopSignal();
