// The port the user chose last ("Choose Port..."), for the next start: the
// [port] group of the user's config file (UserConfig.h). Only a name that
// stays the same across replugging and restarts is kept (a
// /dev/serial/by-id name, or "sim"); for any other choice the entry is
// removed, so that the next start takes the first FTDI port rather than a
// pseudo-terminal number that may name someone else's terminal by then.
#pragma once

#include "files/UserFile.h"

#include <QString>

// The remembered port, or an empty string.
QString RememberedPort();

// Remembers port when stable, else forgets the entry: the file layer's
// result of the save (FileOk, or why the choice could not be remembered,
// with what was found in facts).
int RememberPort(const QString& port, bool stable, FileFacts* facts = nullptr);
