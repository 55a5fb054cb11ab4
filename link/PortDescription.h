#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

// Why a port did not open, as far as the device layer can tell.
enum class OpenFailureKind {
    NoFtdiPort,       // no port was named and no FTDI port is plugged in
    SeveralFtdiPorts, // no port was named and more than one FTDI port is plugged in
    PermissionDenied, // the port exists, this user may not open it
    Busy,             // another program has it open or locked
    Unplugged,        // the name was there before and is gone now
    NotFound,         // the name never named anything here
    LinkLoop,         // the name is a symbolic link that loops
    NameTooLong,      // the name, or a part of it, is longer than the system takes
    NotASerialPort,   // the name is a file or folder, not a device
    Other,
};

// The port an open reached: the name it was opened by, which device that
// was, and the USB serial number of its adapter (where it has one), so that
// the same board can be recognised when it comes back.
struct OpenedPortFacts {
    std::string name;      // as opened: the user's path or the by-id name
    dev_t device = 0;      // st_rdev of the opened device
    ino_t inode = 0;       // st_ino of its node
    timespec changed{};    // st_ctim of its node (a reused pseudo-terminal number differs here)
    std::string usbSerial; // empty when the port has none
    // The name itself (lstat): a symbolic link made again since is a user
    // pointing it at a new device.
    bool nameIsLink = false;
    ino_t nameInode = 0;
    timespec nameChanged{};
};

// What a device layer can tell about the port behind device 0.
class PortDescription {
public:
    virtual ~PortDescription() = default;
    // The port the last successful FT_Open chose, by the name the user sees
    // (its /dev/serial/by-id name where it has one); empty before.
    virtual std::string OpenedPort() const = 0;
    // Why the last FT_Open failed and what to do about it, one line; empty
    // after a successful open.
    virtual std::string OpenFailure() const = 0;
    // True once the open port's other end has hung up (the cable pulled);
    // from then on every call but FT_Close fails with FtIoError at once.
    virtual bool HungUp() = 0;
    // The kind of the last failure (meaningful while OpenFailure() is not empty).
    virtual OpenFailureKind FailureKind() const { return OpenFailureKind::Other; }
    // The port the last successful FT_Open reached; an empty name where the
    // layer cannot tell (a simulated board).
    virtual OpenedPortFacts Opened() const { return {}; }
};

// The port the next FT_Open uses: empty for the first FTDI port, "sim" for
// the simulated board, else a port name or path.
class PortSelection {
public:
    virtual ~PortSelection() = default;
    virtual std::string ChosenPort() const = 0;
    // Takes effect at the next FT_Open; an open port stays as it is.
    virtual void ChoosePort(const std::string& port) = 0;
};
