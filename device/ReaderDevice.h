#pragma once

#include "link/ChosenPortDevice.h"
#include "link/PortChoice.h"
#include "sim/SimDevice.h"

#include <string>

// Device 0 as both front ends put it together: the in-process simulated board
// with the demo field in it (chosen as "sim"), or the serial port chosen (a
// name or path; empty: the one FTDI port), changeable while the program runs
// through Chosen(). The front end says whose remedies its port failures
// name.
class ReaderDevice {
public:
    ReaderDevice(const std::string& port, PortRemedy remedy);
    ReaderDevice(const ReaderDevice&) = delete;
    ReaderDevice& operator=(const ReaderDevice&) = delete;

    ChosenPortDevice& Chosen() { return chosen_; }
    const ChosenPortDevice& Chosen() const { return chosen_; }
    SimDevice& Simulated() { return simulated_; }

private:
    SimDevice simulated_;
    ChosenPortDevice chosen_;
};
