#pragma once

#include "link/PortDescription.h"
#include "link/SerialPortDevice.h"
#include "protocol/FtDevice.h"

#include <string>

// Device 0 as the user chose it: the simulated board for "sim", else the
// serial-port device on the chosen port (empty: the first FTDI port). The
// choice can change while the program runs ("Choose Port..."); each FT_Open
// takes the device the choice names at that moment, and every later call
// goes to that device until FT_Close.
class ChosenPortDevice final : public FtDevice, public PortDescription, public PortSelection {
public:
    // simulated: the in-process board, kept by the caller.
    ChosenPortDevice(FtDevice& simulated, std::string port);

    SerialPortDevice& Serial() { return serial_; }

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

    FtStatus FT_Open(int deviceIndex, FtHandle* handle) override;
    FtStatus FT_Close(FtHandle handle) override;
    FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) override;
    FtStatus FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                       std::uint8_t stopBits, std::uint8_t parity) override;
    FtStatus FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                 std::uint32_t outTransferSize) override;
    FtStatus FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                            std::uint32_t writeTimeoutMs) override;
    FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) override;
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override;
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override;

private:
    bool SimulatedChosen() const;

    FtDevice& simulated_;
    SerialPortDevice serial_;
    std::string port_;
    // The device of the last FT_Open; it answers until the next one.
    FtDevice* active_;
    bool simulatedActive_ = false;
};
