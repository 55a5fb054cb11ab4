#include "sim/EepromImageFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

namespace {

// As the kernel allows (MAXSYMLINKS).
constexpr int MaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool NobodyMayWrite(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A file of a new name in the folder, created exclusively; -1 on failure.
int MakeUniqueFile(const std::string& folder, const std::string& name, std::string& made)
{
    std::string pattern = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        made = pattern;
    return fd;
}

// What an existing image allows; Missing when there is none.
ImageFileResult ExistingImage(const std::string& target, struct stat& st)
{
    if (lstat(target.c_str(), &st) != 0)
        return errno == ENOENT    ? ImageFileResult::Missing
               : errno == ENOTDIR ? ImageFileResult::NoFolder
                                  : ImageFileResult::IoError;
    if (!S_ISREG(st.st_mode))
        return ImageFileResult::NotAFile;
    if (NobodyMayWrite(st) || access(target.c_str(), W_OK) != 0)
        return ImageFileResult::ReadOnly;
    return ImageFileResult::Ok;
}

mode_t NewFileMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::string_view ImageFileProblem(ImageFileResult result)
{
    switch (result) {
    case ImageFileResult::Ok:
    case ImageFileResult::Missing:
        return {};
    case ImageFileResult::BadSize:
        return "is not a 512-byte EEPROM image";
    case ImageFileResult::NotAFile:
        return "is not a regular file";
    case ImageFileResult::ReadOnly:
        return "is read-only";
    case ImageFileResult::NoFolder:
        return "is in a folder that does not exist";
    case ImageFileResult::FolderReadOnly:
        return "is in a folder where no file can be saved";
    case ImageFileResult::LinkLoop:
        return "is a loop of symbolic links";
    case ImageFileResult::Locked:
        return "is in use by another orvanta-reader-sim";
    case ImageFileResult::LockUnusable:
        return "cannot be locked (its .lock file is no regular file)";
    case ImageFileResult::IoError:
        return "cannot be read or written";
    }
    return {};
}

std::string ImageTarget(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        std::array<char, PATH_MAX> target{};
        const ssize_t n = readlink(at.c_str(), target.data(), target.size() - 1);
        if (n < 0)
            return at; // no link (or nothing there): this is the file
        const std::string next(target.data(), static_cast<std::size_t>(n));
        at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
    }
    return {};
}

ImageFileResult LoadEepromImage(const std::string& path, BoardEeprom& eeprom)
{
    // Without blocking: a FIFO of that name must not hold the start.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT    ? ImageFileResult::Missing
               : errno == ENOTDIR ? ImageFileResult::NoFolder
               : errno == ELOOP   ? ImageFileResult::LinkLoop
                                  : ImageFileResult::IoError;
    struct stat st {};
    ImageFileResult result = ImageFileResult::Ok;
    std::array<std::uint8_t, BoardEeprom::Size> image{};
    if (fstat(fd, &st) != 0)
        result = ImageFileResult::IoError;
    else if (!S_ISREG(st.st_mode))
        result = ImageFileResult::NotAFile;
    else if (st.st_size != BoardEeprom::Size)
        result = ImageFileResult::BadSize;
    else if (pread(fd, image.data(), image.size(), 0) != BoardEeprom::Size)
        result = ImageFileResult::IoError;
    close(fd);
    if (result == ImageFileResult::Ok)
        eeprom.SetImage(image);
    return result;
}

ImageFileResult SaveEepromImage(const std::string& path, const BoardEeprom& eeprom)
{
    const std::string target = ImageTarget(path);
    if (target.empty())
        return ImageFileResult::LinkLoop;
    struct stat old {};
    const ImageFileResult existing = ExistingImage(target, old);
    if (existing != ImageFileResult::Ok && existing != ImageFileResult::Missing)
        return existing;

    std::string temporary;
    const int fd = MakeUniqueFile(FolderOf(target), NameOf(target), temporary);
    if (fd < 0)
        return ImageFileResult::IoError;
    bool written = WriteAll(fd, eeprom.Image().data(), eeprom.Image().size());
    if (existing == ImageFileResult::Ok) {
        written = written && fchmod(fd, old.st_mode & 07777) == 0;
        // Root saving a user's image leaves it the user's; for anyone else
        // this fails harmlessly (the file is theirs already).
        if (old.st_uid != geteuid() || old.st_gid != getegid())
            (void)!fchown(fd, old.st_uid, old.st_gid);
    } else {
        written = written && fchmod(fd, NewFileMode()) == 0;
    }
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        unlink(temporary.c_str());
        return ImageFileResult::IoError;
    }
    return ImageFileResult::Ok;
}

ImageFileResult CheckImageSavable(const std::string& path)
{
    const std::string target = ImageTarget(path);
    if (target.empty())
        return ImageFileResult::LinkLoop;
    struct stat st {};
    const ImageFileResult existing = ExistingImage(target, st);
    if (existing != ImageFileResult::Ok && existing != ImageFileResult::Missing)
        return existing;
    const std::string folder = FolderOf(target);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ImageFileResult::NoFolder;
    std::string probe;
    const int fd = MakeUniqueFile(folder, NameOf(target), probe);
    if (fd < 0)
        return ImageFileResult::FolderReadOnly;
    close(fd);
    unlink(probe.c_str());
    return ImageFileResult::Ok;
}

EepromImageFile::~EepromImageFile()
{
    if (lockFd_ >= 0)
        close(lockFd_);
}

ImageFileResult EepromImageFile::Open(const std::string& path, BoardEeprom& eeprom)
{
    target_ = ImageTarget(path);
    if (target_.empty())
        return ImageFileResult::LinkLoop;
    if (const ImageFileResult savable = CheckImageSavable(target_); savable != ImageFileResult::Ok)
        return savable;
    if (const ImageFileResult locked = Lock(); locked != ImageFileResult::Ok)
        return locked;
    const ImageFileResult loaded = LoadEepromImage(target_, eeprom);
    if (loaded != ImageFileResult::Ok && loaded != ImageFileResult::Missing) {
        close(lockFd_);
        lockFd_ = -1;
    }
    return loaded;
}

ImageFileResult EepromImageFile::Save(const BoardEeprom& eeprom) const
{
    return SaveEepromImage(target_, eeprom);
}

ImageFileResult EepromImageFile::Lock()
{
    // Neither a planted link nor a FIFO of that name is followed or waited on.
    const std::string lockPath = target_ + ".lock";
    const int fd =
        open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return ImageFileResult::LockUnusable;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return ImageFileResult::LockUnusable;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? ImageFileResult::Locked : ImageFileResult::IoError;
    }
    lockFd_ = fd;
    return ImageFileResult::Ok;
}

} // namespace sim
