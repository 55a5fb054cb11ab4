// ports: the serial ports, FTDI first, with their by-id names.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "text/JsonLine.h"
#include "link/PortChoice.h"
#include "link/UsbSerialIds.h"

#include <QSerialPortInfo>
#include <QString>
#include <algorithm>
#include <map>

namespace {

} // namespace

int RunPorts(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("ports takes no arguments");
    std::map<std::string, std::string> names; // tty -> by-id path
    for (const ByIdName& entry : ReadByIdFolder(SerialByIdFolder))
        names[entry.target] = std::string(SerialByIdFolder) + "/" + entry.name;
    struct Port {
        bool ftdi;
        std::string byId, path, vendorProduct, serial, description;
    };
    std::vector<Port> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        Port port;
        port.path = info.systemLocation().toStdString();
        port.ftdi = info.hasVendorIdentifier() && info.vendorIdentifier() == FtdiVendorId;
        if (const auto it = names.find(port.path); it != names.end())
            port.byId = it->second;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            port.vendorProduct = QStringLiteral("%1:%2")
                                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'))
                                     .toStdString();
        port.serial = info.serialNumber().toStdString();
        port.description = info.description().toStdString();
        ports.push_back(port);
    }
    // FTDI first; by by-id name, ports without one after those, then by path.
    std::stable_sort(ports.begin(), ports.end(), [](const Port& a, const Port& b) {
        if (a.ftdi != b.ftdi)
            return a.ftdi;
        if (a.byId.empty() != b.byId.empty())
            return !a.byId.empty();
        return a.byId != b.byId ? a.byId < b.byId : a.path < b.path;
    });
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
