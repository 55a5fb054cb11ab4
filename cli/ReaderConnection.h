// The board orvanta-cli talks to: device 0 for --port as the workbench
// assembles it (ReaderDevice: a serial port, a pseudo-terminal, or "sim",
// the in-process demo board), with the
// trace between it and the link when asked for, the link and the reader's
// commands.
#pragma once

#include "device/ReaderDevice.h"
#include "link/BoardIdentity.h"
#include "link/PortDescription.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "protocol/FtDevice.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class ReaderConnection {
public:
    // port: as --port or ORVANTA_PORT names it; empty: the first FTDI port.
    // trace: where the trace lines go; empty: no trace.
    ReaderConnection(const std::string& port, std::chrono::steady_clock::time_point start,
                     std::function<void(const std::string&)> trace);
    ~ReaderConnection();
    ReaderConnection(const ReaderConnection&) = delete;
    ReaderConnection& operator=(const ReaderConnection&) = delete;

    // Opens the link; on failure the cause, in words a user can act on.
    bool Open(std::string& why);
    void Close();
    bool IsOpen() const { return open_; }
    // The board is gone: its port hung up (a serial port only).
    bool HungUp();
    // The board that was opened last (not Known() for the simulated one).
    BoardIdentity Identity() const { return BoardIdentity::Of(device_.Chosen()); }
    // The board went away: the link is closed and that board is watched for
    // (BoardIdentity), never whatever takes its device number.
    void LoseBoard();
    // One look for the lost board, a stat() of its name while nothing
    // changed: true once it is back and its link open again.
    bool BoardBack(std::string& why);

    // The port as the user sees it: its by-id path, the pty, or "sim".
    std::string PortName() const;
    // The board as events and the status name it: its adapter's USB serial
    // number, else the name it was opened by (BoardIdentity::Label), "sim"
    // for the demo board.
    std::string BoardLabel() const;
    // The name a site knows the reader by: the last part of the by-id
    // path (or of the port's path), "sim" for the demo board.
    std::string ReaderId() const;

    UsbLink& Link() { return *link_; }
    ReaderCommands& Reader() { return *reader_; }

private:
    std::string port_;
    ReaderDevice device_;
    std::unique_ptr<PortReturn> lost_; // the watch for the board that went away
    std::unique_ptr<FtDevice> trace_;
    std::unique_ptr<UsbLink> link_;
    std::unique_ptr<ReaderCommands> reader_;
    bool open_ = false;
};
