#include "link/PortReturn.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// UNIX 98 pseudo-terminal slaves (/dev/pts/N): majors 136 to 143.
bool IsPseudoTerminal(dev_t device)
{
    return major(device) >= 136 && major(device) <= 143;
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool SameNode(const struct stat& a, const struct stat& b)
{
    return a.st_rdev == b.st_rdev && a.st_ino == b.st_ino && SameTime(a.st_ctim, b.st_ctim);
}

} // namespace

PortReturn::PortReturn(OpenedPortFacts gone, ListPorts listPorts, std::string byIdFolder)
    : gone_(std::move(gone)), listPorts_(std::move(listPorts)), byIdFolder_(std::move(byIdFolder)),
      goneWasPseudoTerminal_(IsPseudoTerminal(gone_.device))
{
}

std::string PortReturn::Look()
{
    struct stat info {};
    if (::stat(gone_.name.c_str(), &info) != 0) {
        nameWasGone_ = true;
    } else if (NewNodeAt(gone_.name)) {
        if (!gone_.usbSerial.empty()) {
            if (SerialNumberAt(gone_.name))
                return gone_.name;
        } else if (!goneWasPseudoTerminal_ || NameMadeAgain()) {
            return gone_.name;
        }
    }
    if (gone_.usbSerial.empty())
        return {};
    return LookBySerialNumber();
}

bool PortReturn::NewNodeAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISCHR(info.st_mode))
        return false;
    if (path == gone_.name && nameWasGone_)
        return true;
    return info.st_rdev != gone_.device || info.st_ino != gone_.inode
           || !SameTime(info.st_ctim, gone_.changed);
}

bool PortReturn::NameMadeAgain() const
{
    struct stat info {};
    return gone_.nameIsLink && ::lstat(gone_.name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)
           && (info.st_ino != gone_.nameInode || !SameTime(info.st_ctim, gone_.nameChanged));
}

bool PortReturn::SerialNumberAt(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    if (!SameNode(info, lookedUp_)) {
        lookedUp_ = info;
        lookedUpMatched_ = UsbSerialNumberOf(path, listPorts_()) == gone_.usbSerial;
    }
    return lookedUpMatched_;
}

std::string PortReturn::LookBySerialNumber()
{
    // The ports are listed only when the by-id folder changed: a USB serial
    // port that comes or goes adds or removes its link there.
    struct stat folder {};
    const bool exists = ::stat(byIdFolder_.c_str(), &folder) == 0;
    const bool changed =
        !folderLooked_ || exists != folderExisted_
        || (exists
            && (folder.st_ino != folderInode_ || folder.st_mtim.tv_sec != folderChanged_.tv_sec
                || folder.st_mtim.tv_nsec != folderChanged_.tv_nsec));
    folderLooked_ = true;
    folderExisted_ = exists;
    folderInode_ = exists ? folder.st_ino : 0;
    folderChanged_ = exists ? folder.st_mtim : timespec{};
    if (!changed)
        return {};
    for (const SerialPortFacts& port : listPorts_()) {
        if (!port.usb || port.serialNumber != gone_.usbSerial || !NewNodeAt(port.device))
            continue;
        // Opened by its by-id name where it has one; from now on that name
        // is the one watched (an open that fails is tried again).
        gone_.name = ListPortEntries({port}, ReadByIdFolder(byIdFolder_), byIdFolder_).front().name;
        nameWasGone_ = true;
        return gone_.name;
    }
    return {};
}
