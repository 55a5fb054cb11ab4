#pragma once

#include "link/PortChoice.h"
#include "link/SysfsTty.h"

#include <string>

// Whether a port name read back from the user's config file may be opened.
// The file is the user's, but anything may have been written into it (by
// hand, by another program, through a link to it): only a name that the
// port chooser itself remembers is taken, "sim" or one entry of the by-id
// folder, and only when that resolves to a character device of a serial
// driver. Anything else is never opened. Standard library and POSIX only.
enum class RememberedPortVerdict {
    Usable,
    NotARememberedKind, // neither "sim" nor an entry of the by-id folder
    Missing,            // a by-id name that resolves to nothing now
    NotASerialPort,     // it resolves to something else than a serial port's tty
};

RememberedPortVerdict JudgeRememberedPort(const std::string& name,
                                          const std::string& byIdFolder = SerialByIdFolder,
                                          const std::string& sysRoot = SystemSysfsRoot);
