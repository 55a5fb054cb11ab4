#pragma once

#include <string>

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
};
