#pragma once

#include "link/PortDescription.h"

#include <string>
#include <vector>

// Which serial port is device 0, and why a port did not open, in words a
// Linux user can act on. Standard library and POSIX only.

// A name under /dev/serial/by-id and the tty it points to (canonical path).
struct ByIdName {
    std::string name;
    std::string target;
};

// The entries of a by-id folder (normally /dev/serial/by-id); none when it
// does not exist.
std::vector<ByIdName> ReadByIdFolder(const std::string& folder);

// Device 0 among the FTDI ports (their device paths): the first in the order
// of their by-id names, the ports without one after those, by device path.
// Returns the by-id path where the port has one, so the user sees a stable
// name; empty when there is no FTDI port.
std::string ChooseFirstFtdiPort(const std::vector<std::string>& ftdiPorts,
                                const std::vector<ByIdName>& byId, const std::string& byIdFolder);

struct OpenFailureFacts {
    OpenFailureKind kind = OpenFailureKind::Other;
    std::string port;                      // the port tried (empty for NoFtdiPort)
    std::string group;                     // the port's group, for PermissionDenied
    std::vector<std::string> presentPorts; // every serial port, for NoFtdiPort
    std::string systemMessage;             // for Other
};

// Looks at a port that failed to open: a name that does not resolve (never
// there, unplugged when existedBefore, a symbolic-link loop, too long), not
// a character device, not readable and writable for this user, or (opens
// were refused although it is accessible) busy. portOpenRefused tells that
// the serial library reported a permission or lock error; existedBefore that
// the name was seen before (it opened earlier, or the port list named it).
OpenFailureFacts ExamineFailedPort(const std::string& port, bool portOpenRefused,
                                   std::string systemMessage, bool existedBefore);

// One line: the cause and the remedy. Port names are the user's or the
// system's and are shown with their control characters escaped.
std::string DescribeOpenFailure(const OpenFailureFacts& facts);
