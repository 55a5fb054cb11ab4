#include "link/PortReturn.h"

#include <sys/stat.h>

PortReturn::PortReturn(OpenedPortFacts gone, ListPorts listPorts, std::string byIdFolder)
    : gone_(std::move(gone)), listPorts_(std::move(listPorts)), byIdFolder_(std::move(byIdFolder))
{
}

std::string PortReturn::Look()
{
    struct stat info {};
    if (::stat(gone_.name.c_str(), &info) != 0)
        nameWasGone_ = true;
    else if (S_ISCHR(info.st_mode) && NewNodeAt(gone_.name))
        return gone_.name;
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
           || info.st_ctim.tv_sec != gone_.changed.tv_sec
           || info.st_ctim.tv_nsec != gone_.changed.tv_nsec;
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
