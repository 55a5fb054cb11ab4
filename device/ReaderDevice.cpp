#include "device/ReaderDevice.h"

#include "sim/DemoField.h"

ReaderDevice::ReaderDevice(const std::string& port, PortRemedy remedy) : chosen_(simulated_, port)
{
    sim::PlaceDemoField(simulated_.Board());
    chosen_.SetRemedy(remedy);
}
