#pragma once

#include "link/PortDescription.h"
#include "link/PortList.h"

#include <ctime>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// Whether a port that hung up (the board unplugged) is back, looked at a few
// times a second by the caller's timer. Each look costs a stat() of the name
// the port was opened by, and, for a port with a USB serial number, a stat()
// of the by-id folder; the serial ports are listed only when that folder
// changed. Standard library and POSIX only.
//
// The port is back when its name resolves to a character device again that
// is not the node that hung up (a new node, or any node once the name had
// gone) and is the same board as far as can be told:
// - a USB adapter with a serial number: the same serial number, under the
//   name or, failing that, under any other name (opened by its by-id name);
// - a pseudo-terminal: only once the name, a symbolic link, was made again
//   (a user pointing it at a new simulator). Pseudo-terminal numbers are
//   reused at once, so a new one behind the old number is someone else's
//   terminal, never the board;
// - any other port: the name alone.
class PortReturn {
public:
    using ListPorts = std::function<std::vector<SerialPortFacts>()>;

    // gone: the port as it was opened, with the change time of its node.
    PortReturn(OpenedPortFacts gone, ListPorts listPorts, std::string byIdFolder);

    // The name to open now, or empty while the port is not back.
    std::string Look();

private:
    // A node at path that is not the one that hung up.
    bool NewNodeAt(const std::string& path);
    // The name, a symbolic link, made again since the open.
    bool NameMadeAgain() const;
    bool SerialNumberAt(const std::string& path);
    std::string LookBySerialNumber();

    OpenedPortFacts gone_;
    ListPorts listPorts_;
    std::string byIdFolder_;
    bool goneWasPseudoTerminal_;
    bool nameWasGone_ = false;
    // The node at the name whose serial number was looked up last, so that
    // the ports are listed once per new node, not at every look.
    struct stat lookedUp_ {};
    bool lookedUpMatched_ = false;
    bool folderLooked_ = false;
    bool folderExisted_ = false;
    timespec folderChanged_{};
    ino_t folderInode_ = 0;
};
