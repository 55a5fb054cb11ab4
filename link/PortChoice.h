#pragma once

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

enum class OpenFailureKind { NoFtdiPort, PermissionDenied, Busy, Vanished, NotASerialPort, Other };

struct OpenFailureFacts {
    OpenFailureKind kind = OpenFailureKind::Other;
    std::string port;                      // the port tried (empty for NoFtdiPort)
    std::string group;                     // the port's group, for PermissionDenied
    std::vector<std::string> presentPorts; // every serial port, for NoFtdiPort
    std::string systemMessage;             // for Other
};

// Looks at a port that failed to open: gone, not a character device, not
// readable and writable for this user, or (opens were refused although it is
// accessible) busy. portOpenRefused tells that the serial library reported a
// permission or lock error.
OpenFailureFacts ExamineFailedPort(const std::string& port, bool portOpenRefused,
                                   std::string systemMessage);

// One line: the cause and the remedy.
std::string DescribeOpenFailure(const OpenFailureFacts& facts);
