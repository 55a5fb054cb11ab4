// ports: the serial ports, FTDI first, with their by-id names.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "link/SerialPortDevice.h"
#include "text/JsonLine.h"

#include <cstdio>

namespace {

struct Port {
    bool ftdi;
    std::string byId, path, vendorProduct, serial, description;
};

// "0403:6001", or empty where the port is no USB adapter.
std::string VendorProduct(const SerialPortFacts& facts)
{
    if (!facts.usb)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04x:%04x", facts.vendorId, facts.productId);
    return text;
}

} // namespace

int RunPorts(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("ports takes no arguments");
    // The order of Choose Port: FTDI first, by by-id name, ports without
    // one after those, then the others by path.
    std::vector<Port> ports;
    for (const ListedPort& listed : ListSystemPorts()) {
        if (listed.facts.device.empty())
            continue; // the simulated board: no serial port
        ports.push_back({listed.entry.ftdi, listed.byIdPath, listed.facts.device,
                         VendorProduct(listed.facts), listed.facts.serialNumber,
                         listed.facts.description});
    }
    for (const Port& port : ports) {
        if (context.args.json) {
            context.console.Out(JsonLine()
                                    .Add("path", port.path)
                                    .Add("byId", port.byId)
                                    .AddBool("ftdi", port.ftdi)
                                    .Add("vendorProduct", port.vendorProduct)
                                    .Add("serial", port.serial)
                                    .Add("description", port.description)
                                    .Text());
            continue;
        }
        std::string line = Shown(port.byId.empty() ? port.path : port.byId);
        if (!port.byId.empty())
            line += "  " + Shown(port.path);
        if (!port.vendorProduct.empty())
            line += "  " + port.vendorProduct;
        if (!port.serial.empty())
            line += "  serial " + Shown(port.serial);
        if (!port.description.empty())
            line += "  " + Shown(port.description);
        context.console.Out(line);
    }
    return ExitCode::Done;
}
