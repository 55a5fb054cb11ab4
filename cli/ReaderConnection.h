// The board orvanta-cli talks to: the device layer for --port as the
// workbench chooses it (ChosenPortDevice: a serial port, a pseudo-terminal,
// or "sim", the in-process demo board), with the
// trace between it and the link when asked for, the link and the reader's
// commands.
#pragma once

#include "link/ChosenPortDevice.h"
#include "link/PortDescription.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "protocol/FtDevice.h"
#include "sim/SimDevice.h"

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

    // The port as the user sees it: its by-id path, the pty, or "sim".
    std::string PortName() const;
    // The name a site knows the reader by: the last part of the by-id
    // path (or of the port's path), "sim" for the demo board.
    std::string ReaderId() const;

    UsbLink& Link() { return *link_; }
    ReaderCommands& Reader() { return *reader_; }

private:
    std::string port_;
    SimDevice simulated_; // the demo board, for "sim"
    ChosenPortDevice device_;
    std::unique_ptr<FtDevice> trace_;
    std::unique_ptr<UsbLink> link_;
    std::unique_ptr<ReaderCommands> reader_;
    bool open_ = false;
};
