#include "link/RememberedPortCheck.h"

#include "link/PortList.h"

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
