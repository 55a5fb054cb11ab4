#pragma once

#include "link/PortDescription.h"
#include "link/PortList.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// Whether a port that hung up (the board unplugged) is back, looked at a few
// times a second by the caller's timer. Each look costs a stat() of the name
// the port was opened by, and, for a port with a USB serial number, a stat()
// of the by-id folder; the serial ports are listed only when that folder
// changed. Standard library and POSIX only.
//
// The port is back when its name resolves to a character device again that
// is not the node that hung up (a new node, or any node once the name had
// gone): a replugged adapter, or a symbolic link pointed at a new
// pseudo-terminal. Failing that, a port with the same USB serial number under
// another name is the same board.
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
    std::string LookBySerialNumber();

    OpenedPortFacts gone_;
    ListPorts listPorts_;
    std::string byIdFolder_;
    bool nameWasGone_ = false;
    bool folderLooked_ = false;
    bool folderExisted_ = false;
    timespec folderChanged_{};
    ino_t folderInode_ = 0;
};
