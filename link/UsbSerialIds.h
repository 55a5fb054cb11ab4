// What finds the board's USB-serial bridge, in one place for every port
// lookup (the device at open, the port lists, Choose Port, orvanta-cli).
#pragma once

#include <cstdint>

// FTDI's USB vendor id (FT232R datasheet, "USB Enumeration": VID 0403h).
inline constexpr std::uint16_t FtdiVendorId = 0x0403;

// Where udev names each USB serial port by its maker, product and serial
// number, a name that stays when the port's tty number changes.
inline constexpr char SerialByIdFolder[] = "/dev/serial/by-id";
