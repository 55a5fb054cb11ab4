#pragma once

#include "link/PortDescription.h"
#include "link/SerialPortDevice.h"
#include "protocol/PassThroughDevice.h"

#include <string>

// Device 0 as the user chose it: the simulated board for "sim", else the
// serial-port device on the chosen port (empty: the first FTDI port). The
// choice can change while the program runs ("Choose Port..."); each FT_Open
// takes the device the choice names at that moment, and every later call
// goes to that device until FT_Close.
class ChosenPortDevice final : public PassThroughDevice,
                               public PortDescription,
                               public PortSelection {
public:
    // simulated: the in-process board, kept by the caller.
    ChosenPortDevice(FtDevice& simulated, std::string port);

    SerialPortDevice& Serial() { return serial_; }
    // Whose remedies the serial port's failures name.
    void SetRemedy(PortRemedy remedy) { serial_.SetRemedy(remedy); }

    // PortSelection
    std::string ChosenPort() const override { return port_; }
    void ChoosePort(const std::string& port) override;

    // PortDescription: the serial-port device's, or a simulated board's
    // (always there, never hung up).
    std::string OpenedPort() const override;
    std::string OpenFailure() const override;
    bool HungUp() override;
    OpenFailureKind FailureKind() const override;
    OpenedPortFacts Opened() const override;

    // Each open goes to the device chosen then, which answers until the next.
    FtStatus FT_Open(int deviceIndex, FtHandle* handle) override;

private:
    bool SimulatedChosen() const;

    FtDevice& simulated_;
    SerialPortDevice serial_;
    std::string port_;
    bool simulatedActive_ = false;
};
