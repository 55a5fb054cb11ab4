#pragma once

#include "link/PortDescription.h"
#include "link/PortReturn.h"

#include <string>

// The board behind an opened port, taken when the port opened, so that a
// program that lost it (a pulled cable, a board that lost power) reopens that
// board and no other: the same USB adapter (by its serial number, under its
// name or any other), a pseudo-terminal only once its link was made again,
// never whatever took the old device number since. The workbench's replug
// look-up and the command line's reconnect loop both wait through it.
class BoardIdentity {
public:
    BoardIdentity() = default;
    explicit BoardIdentity(OpenedPortFacts opened) : opened_(std::move(opened)) {}

    // Of the port the device layer opened last; not Known() for the
    // simulated board, which cannot go away.
    static BoardIdentity Of(const PortDescription& port) { return BoardIdentity(port.Opened()); }

    bool Known() const { return !opened_.name.empty(); }
    // What a site knows the board by: its adapter's USB serial number, else
    // the name it was opened by (its by-id path, a pseudo-terminal's link).
    std::string Label() const
    {
        return opened_.usbSerial.empty() ? opened_.name : opened_.usbSerial;
    }
    const OpenedPortFacts& Facts() const { return opened_; }

    // A watch for its return over this system's ports: each Look() costs a
    // stat() of the name (and of the by-id folder for a USB adapter); the
    // ports are listed only when a new node or a changed folder calls for it.
    PortReturn WatchForReturn() const;

private:
    OpenedPortFacts opened_;
};
