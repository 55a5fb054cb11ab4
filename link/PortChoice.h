#pragma once

#include "link/PortDescription.h"
#include "link/UsbSerialIds.h"

#include <cstdint>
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

// The FTDI ports (their device paths) in their one order: by their by-id
// names, the ports without one after those, by device path. Each is named by
// its by-id path where it has one, so the user sees a stable name.
std::vector<std::string> OrderFtdiPorts(const std::vector<std::string>& ftdiPorts,
                                        const std::vector<ByIdName>& byId,
                                        const std::string& byIdFolder);

// The first of OrderFtdiPorts; empty when there is no FTDI port.
std::string ChooseFirstFtdiPort(const std::vector<std::string>& ftdiPorts,
                                const std::vector<ByIdName>& byId, const std::string& byIdFolder);

struct OpenFailureFacts {
    OpenFailureKind kind = OpenFailureKind::Other;
    std::string port;  // the port tried (empty for NoFtdiPort)
    std::string group; // the port's group, for PermissionDenied
    // Every serial port, for NoFtdiPort; the FTDI ports, for SeveralFtdiPorts.
    std::vector<std::string> presentPorts;
    std::string systemMessage; // for Other
};

// Looks at a port that failed to open: a name that does not resolve (never
// there, unplugged when existedBefore, a symbolic-link loop, too long), not
// a character device, not readable and writable for this user, or (opens
// were refused although it is accessible) busy. portOpenRefused tells that
// the serial library reported a permission or lock error; existedBefore that
// the name was seen before (it opened earlier, or the port list named it).
OpenFailureFacts ExamineFailedPort(const std::string& port, bool portOpenRefused,
                                   std::string systemMessage, bool existedBefore);

// Whose remedy a failure names: the workbench's menus ("Choose Port...",
// "Open Interface") or the command line's options (--port, orvanta-cli ports).
enum class PortRemedy { Window, CommandLine };

// One line: the cause and the remedy. Port names are the user's or the
// system's and are shown with their control characters escaped.
std::string DescribeOpenFailure(const OpenFailureFacts& facts,
                                PortRemedy remedy = PortRemedy::Window);
