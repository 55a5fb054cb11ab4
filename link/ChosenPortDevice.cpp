#include "link/ChosenPortDevice.h"

#include "link/PortList.h"

ChosenPortDevice::ChosenPortDevice(FtDevice& simulated, std::string port)
    : simulated_(simulated), active_(&serial_)
{
    ChoosePort(port);
}

void ChosenPortDevice::ChoosePort(const std::string& port)
{
    port_ = port;
    if (!SimulatedChosen())
        serial_.SetFixedPort(QString::fromStdString(port));
}

bool ChosenPortDevice::SimulatedChosen() const
{
    return port_ == SimulatedPortName;
}

std::string ChosenPortDevice::OpenedPort() const
{
    return simulatedActive_ ? std::string(SimulatedPortText) : serial_.OpenedPort();
}

std::string ChosenPortDevice::OpenFailure() const
{
    return simulatedActive_ ? std::string() : serial_.OpenFailure();
}

bool ChosenPortDevice::HungUp()
{
    return !simulatedActive_ && serial_.HungUp();
}

OpenFailureKind ChosenPortDevice::FailureKind() const
{
    return simulatedActive_ ? OpenFailureKind::Other : serial_.FailureKind();
}

OpenedPortFacts ChosenPortDevice::Opened() const
{
    return simulatedActive_ ? OpenedPortFacts{} : serial_.Opened();
}

FtStatus ChosenPortDevice::FT_Open(int deviceIndex, FtHandle* handle)
{
    const bool simulated = SimulatedChosen();
    FtDevice& device = simulated ? simulated_ : static_cast<FtDevice&>(serial_);
    // Also after a failed open: the device that tried says why.
    active_ = &device;
    simulatedActive_ = simulated;
    return device.FT_Open(deviceIndex, handle);
}

FtStatus ChosenPortDevice::FT_Close(FtHandle handle)
{
    return active_->FT_Close(handle);
}

FtStatus ChosenPortDevice::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    return active_->FT_SetBaudRate(handle, baudRate);
}

FtStatus ChosenPortDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                     std::uint8_t stopBits, std::uint8_t parity)
{
    return active_->FT_SetDataCharacteristics(handle, wordLength, stopBits, parity);
}

FtStatus ChosenPortDevice::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                               std::uint32_t outTransferSize)
{
    return active_->FT_SetUSBParameters(handle, inTransferSize, outTransferSize);
}

FtStatus ChosenPortDevice::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                          std::uint32_t writeTimeoutMs)
{
    return active_->FT_SetTimeouts(handle, readTimeoutMs, writeTimeoutMs);
}

FtStatus ChosenPortDevice::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    return active_->FT_GetQueueStatus(handle, bytesWaiting);
}

FtStatus ChosenPortDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                   std::uint32_t* bytesRead)
{
    return active_->FT_Read(handle, buffer, bytesToRead, bytesRead);
}

FtStatus ChosenPortDevice::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                                    std::uint32_t* bytesWritten)
{
    return active_->FT_Write(handle, buffer, bytesToWrite, bytesWritten);
}
