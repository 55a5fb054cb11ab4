#pragma once

// The simulated board served on a pseudo-terminal: what orvanta-reader-sim
// does once its command line is read.
//
// Opens a pty (raw, 115200 baud), writes its path as the first line to `out`,
// then serves the board on it until `commands` closes or "quit" is run.
// Console commands (SimConsole.h) come in on `commands`, one a line; their
// answers and the program's own notes go to `out`; problems and, with
// --verbose, every frame to `log`. Bytes go out paced as LinePacing.h says.
//
// Returns 0 when the commands ended, 2 when the board could not be set up
// (a card or EEPROM image refused), 3 when no pty could be opened, 4 when
// the pty failed. Blocks the calling thread all the while.

#include "sim/program/SimArguments.h"

#include <cstdio>
#include <unistd.h>

struct PtyServerIo {
    int commands = STDIN_FILENO;
    std::FILE* out = stdout;
    std::FILE* log = stderr;
};

int ServeOnPty(const SimSettings& settings, const PtyServerIo& io = {});
