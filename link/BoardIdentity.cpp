#include "link/BoardIdentity.h"

#include "link/PortChoice.h"
#include "link/SerialPortDevice.h"

PortReturn BoardIdentity::WatchForReturn() const
{
    return PortReturn(opened_, AvailableSerialPorts, SerialByIdFolder);
}
