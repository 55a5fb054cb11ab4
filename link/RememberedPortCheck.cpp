#include "link/RememberedPortCheck.h"

#include "link/PortList.h"
#include "text/ShownText.h"

#include <sys/stat.h>

namespace {

// One entry right inside the folder: no further slash, not "." or "..".
bool EntryOf(const std::string& name, const std::string& folder)
{
    const std::string prefix = folder + "/";
    if (name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string entry = name.substr(prefix.size());
    return !entry.empty() && entry != "." && entry != ".." && entry.find('/') == std::string::npos;
}

} // namespace

RememberedPortVerdict JudgeRememberedPort(const std::string& name, const std::string& byIdFolder,
                                          const std::string& sysRoot)
{
    if (name == SimulatedPortName)
        return RememberedPortVerdict::Usable;
    if (!EntryOf(name, byIdFolder))
        return RememberedPortVerdict::NotARememberedKind;
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0)
        return RememberedPortVerdict::Missing;
    if (!S_ISCHR(info.st_mode) || !ReadSysfsTty(info.st_rdev, sysRoot).serialDriver)
        return RememberedPortVerdict::NotASerialPort;
    return RememberedPortVerdict::Usable;
}

std::string RememberedPortNote(const std::string& name, RememberedPortVerdict verdict)
{
    // Only the start of a long name: the note is one line of the status bar.
    const std::string shown = EscapeControls(name.size() > 80 ? name.substr(0, 80) + "..." : name);
    switch (verdict) {
    case RememberedPortVerdict::Usable:
        return {};
    case RememberedPortVerdict::NotARememberedKind:
        return "The remembered port " + shown
               + " was ignored: only a /dev/serial/by-id name or the simulated board is taken.";
    case RememberedPortVerdict::Missing:
        return "The remembered port " + shown + " was ignored: it is not there now.";
    case RememberedPortVerdict::NotASerialPort:
        return "The remembered port " + shown + " was ignored: it is not a serial port.";
    }
    return {};
}
