#include "link/PortList.h"

#include "link/UsbSerialIds.h"
#include "text/ShownText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Canonical(const std::string& path)
{
    std::error_code error;
    const fs::path canonical = fs::canonical(path, error);
    return error ? path : canonical.string();
}

std::string Hex4(std::uint16_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

// "usb-FTDI_...-port0 (/dev/ttyUSB0, USB 0403:6001 FTDI FT232R USB UART, serial A50285BI)"
std::string EntryText(const SerialPortFacts& port, const std::string& byIdName)
{
    std::string details = port.device;
    if (port.usb) {
        details += ", USB " + Hex4(port.vendorId) + ":" + Hex4(port.productId);
        for (const std::string* word : {&port.manufacturer, &port.description})
            if (!word->empty())
                details += " " + *word;
    }
    if (!port.serialNumber.empty())
        details += ", serial " + port.serialNumber;
    const std::string text = byIdName.empty() ? details : byIdName + " (" + details + ")";
    return EscapeControls(text);
}

} // namespace

std::vector<PortEntry> ListPortEntries(const std::vector<SerialPortFacts>& ports,
                                       const std::vector<ByIdName>& byId,
                                       const std::string& byIdFolder)
{
    struct Sorted {
        PortEntry entry;
        bool named;
        std::string key;
    };
    std::vector<Sorted> sorted;
    for (const SerialPortFacts& port : ports) {
        const std::string device = Canonical(port.device);
        const auto named = std::find_if(byId.begin(), byId.end(),
                                        [&](const ByIdName& n) { return n.target == device; });
        const std::string byIdName = named != byId.end() ? named->name : std::string();
        Sorted s;
        s.entry.ftdi = port.usb && port.vendorId == FtdiVendorId;
        s.entry.stable = !byIdName.empty();
        s.entry.name = byIdName.empty() ? port.device : byIdFolder + "/" + byIdName;
        s.entry.text = EntryText(port, byIdName);
        s.named = !byIdName.empty();
        s.key = byIdName.empty() ? port.device : byIdName;
        sorted.push_back(std::move(s));
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) {
        if (a.entry.ftdi != b.entry.ftdi)
            return a.entry.ftdi;
        if (a.entry.ftdi && a.named != b.named)
            return a.named;
        return a.key < b.key;
    });
    std::vector<PortEntry> entries;
    for (Sorted& s : sorted)
        entries.push_back(std::move(s.entry));
    entries.push_back({SimulatedPortName, SimulatedPortText, false, true});
    return entries;
}

int PreselectedEntry(const std::vector<PortEntry>& entries, const std::string& port)
{
    const auto index = [&](auto matches) {
        const auto found = std::find_if(entries.begin(), entries.end(), matches);
        return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
    };
    if (port.empty())
        return index([](const PortEntry& e) { return e.ftdi; });
    if (const int exact = index([&](const PortEntry& e) { return e.name == port; }); exact >= 0)
        return exact;
    if (port == SimulatedPortName)
        return -1;
    const std::string device = Canonical(port);
    return index([&](const PortEntry& e) {
        return e.name != SimulatedPortName && Canonical(e.name) == device;
    });
}

std::string UsbSerialNumberOf(const std::string& port, const std::vector<SerialPortFacts>& ports)
{
    const std::string device = Canonical(port);
    for (const SerialPortFacts& facts : ports)
        if (facts.usb && Canonical(facts.device) == device)
            return facts.serialNumber;
    return {};
}
