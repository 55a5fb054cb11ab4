#include "link/SysfsTty.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/sysmacros.h>

namespace fs = std::filesystem;

namespace {

// The first line of a small attribute file, without its newline; empty when
// it cannot be read. Attributes are a page at most; a longer one is cut.
std::string Attribute(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    if (in && std::getline(in, line) && line.size() > 4096)
        line.resize(4096);
    return line;
}

bool HexWord(const std::string& text, std::uint16_t& value)
{
    if (text.size() != 4)
        return false;
    unsigned parsed = 0;
    for (char c : text) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0)
            return false;
        parsed = parsed * 16 + static_cast<unsigned>(digit);
    }
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

// The USB device a tty hangs off: the nearest folder above its node that
// holds idVendor and idProduct (a usb_device, above its interface).
void ReadUsbAncestor(const fs::path& node, const fs::path& devicesRoot, SysfsTtyFacts& facts)
{
    const std::string root = devicesRoot.string();
    const auto inside = [&root](const fs::path& folder) {
        const std::string path = folder.string();
        return path.size() > root.size() && path.compare(0, root.size(), root) == 0;
    };
    for (fs::path folder = node.parent_path(); inside(folder); folder = folder.parent_path()) {
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
        if (!HexWord(Attribute(folder / "idVendor"), vendor)
            || !HexWord(Attribute(folder / "idProduct"), product))
            continue;
        facts.usb = true;
        facts.vendorId = vendor;
        facts.productId = product;
        facts.serialNumber = Attribute(folder / "serial");
        return;
    }
}

} // namespace

SysfsTtyFacts ReadSysfsTty(dev_t device, const std::string& sysRoot)
{
    SysfsTtyFacts facts;
    char name[32];
    std::snprintf(name, sizeof name, "%u:%u", major(device), minor(device));
    std::error_code error;
    const fs::path node = fs::canonical(fs::path(sysRoot) / "dev" / "char" / name, error);
    if (error)
        return facts;
    facts.known = true;
    const fs::path subsystem = fs::read_symlink(node / "subsystem", error);
    facts.tty = !error && subsystem.filename() == "tty";
    facts.serialDriver = facts.tty && fs::exists(node / "device" / "driver", error);
    const fs::path devicesRoot = fs::canonical(fs::path(sysRoot) / "devices", error);
    if (!error)
        ReadUsbAncestor(node, devicesRoot, facts);
    return facts;
}
