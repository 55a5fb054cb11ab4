#pragma once

#include "link/PortChoice.h"

#include <cstdint>
#include <string>
#include <vector>

// The entries of the port chooser, without widgets: every serial port the
// system lists, FTDI ports first, and the simulated board last.

// What the serial library tells about one port.
struct SerialPortFacts {
    std::string device; // the tty, /dev/ttyUSB0
    bool usb = false;   // vendorId and productId are known
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serialNumber;
    std::string manufacturer;
    std::string description;
};

// The name a choice of the simulated board is stored and opened by.
inline constexpr char SimulatedPortName[] = "sim";
inline constexpr char SimulatedPortText[] = "Simulated board (demo field)";

struct PortEntry {
    std::string name; // what is opened and remembered: by-id path, device, or "sim"
    std::string text; // the line shown, control characters escaped
    bool ftdi = false;
    bool stable = false; // a by-id name or the simulated board: worth remembering
};

// An entry with what the system told about its port (empty for the
// simulated board) and its by-id path (empty where it has none).
struct ListedPort {
    PortEntry entry;
    SerialPortFacts facts;
    std::string byIdPath;
};

// The entries in the order shown: FTDI ports (by by-id name, those without
// one after them by device), the other ports by device, then the simulated
// board. A port is named by its by-id path where it has one.
std::vector<ListedPort> ListPorts(const std::vector<SerialPortFacts>& ports,
                                  const std::vector<ByIdName>& byId, const std::string& byIdFolder);
// The entries of ListPorts alone.
std::vector<PortEntry> ListPortEntries(const std::vector<SerialPortFacts>& ports,
                                       const std::vector<ByIdName>& byId,
                                       const std::string& byIdFolder);

// The entry the chooser starts on for the port in use (as --port,
// ORVANTA_PORT or the last choice name it; empty: the first FTDI port): the
// entry of that name, or of the device it resolves to; -1 when none is.
int PreselectedEntry(const std::vector<PortEntry>& entries, const std::string& port);

// The USB serial number of the port a name resolves to, or empty.
std::string UsbSerialNumberOf(const std::string& port, const std::vector<SerialPortFacts>& ports);
