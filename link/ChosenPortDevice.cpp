#include "link/ChosenPortDevice.h"

#include "link/PortList.h"

ChosenPortDevice::ChosenPortDevice(FtDevice& simulated, std::string port)
    : PassThroughDevice(simulated), simulated_(simulated)
{
    Forward(serial_);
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
    Forward(device);
    simulatedActive_ = simulated;
    return device.FT_Open(deviceIndex, handle);
}
