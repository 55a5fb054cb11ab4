#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// What the kernel's device tree tells about a character device, read from
// SYSROOT/dev/char/MAJOR:MINOR (a link into SYSROOT/devices): whether it is
// a tty with a driver behind it (a serial port, not a virtual console or a
// pseudo-terminal, which have none) and, for a USB adapter, the ids and the
// serial number of the USB device it hangs off. A few stat() and small reads,
// no enumeration of other ports. Standard library and POSIX only.
struct SysfsTtyFacts {
    bool known = false;        // the device has an entry under dev/char
    bool tty = false;          // its subsystem is "tty"
    bool serialDriver = false; // a tty whose device is bound to a driver
    bool usb = false;          // an ancestor is a USB device (idVendor, idProduct)
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::string serialNumber; // empty where the USB device has none
};

inline constexpr char SystemSysfsRoot[] = "/sys";

SysfsTtyFacts ReadSysfsTty(dev_t device, const std::string& sysRoot = SystemSysfsRoot);
