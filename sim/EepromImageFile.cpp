#include "sim/EepromImageFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The name a chain of symbolic links at path ends at (path itself when it
// is no link; the name a dangling link points at); empty when the links
// loop. Only names the lock file and the folder a new image is made in: the
// image itself is always opened by path, so the kernel does the following.
std::string LinkEnd(const std::string& path)
{
    std::string at = path;
    for (int hops = 0; hops <= MaxLinks; ++hops) {
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t n = readlink(at.c_str(), target.data(), target.size() - 1);
        if (n < 0)
            return at; // no link (or nothing there): this is the file
        const std::string next(target.data(), static_cast<std::size_t>(n));
        at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
    }
    return {};
}

bool NobodyMayWrite(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// What the file layer's refusals and errors mean for an image.
ImageFileResult FromFileResult(int result)
{
    switch (result) {
    case FileOk:
        return ImageFileResult::Ok;
    case ENOENT:
        return ImageFileResult::Missing;
    case ENOTDIR:
        return ImageFileResult::NoFolder;
    case ELOOP:
        return ImageFileResult::LinkLoop;
    case FileNotRegular:
        return ImageFileResult::NotAFile;
    case FileTooLarge:
        return ImageFileResult::BadSize;
    case FileLinkNotTrusted:
        return ImageFileResult::LinkNotTrusted;
    default:
        return ImageFileResult::IoError;
    }
}

// What an existing image allows; Missing when there is none.
ImageFileResult ExistingImage(const std::string& path)
{
    struct stat st {};
    if (stat(path.c_str(), &st) != 0)
        return FromFileResult(errno);
    if (!S_ISREG(st.st_mode))
        return ImageFileResult::NotAFile;
    if (NobodyMayWrite(st) || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return ImageFileResult::ReadOnly;
    return ImageFileResult::Ok;
}

// Whether a new file can be made in the folder a new image at path would
// be in: one is made there exclusively and removed again.
ImageFileResult FolderTakesNewFile(const std::string& path)
{
    const std::string end = LinkEnd(path);
    if (end.empty())
        return ImageFileResult::LinkLoop;
    const std::string folder = FolderOf(end);
    struct stat st {};
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return ImageFileResult::NoFolder;
    std::string probe = folder + "/.ovtXXXXXX";
    const int fd = mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0)
        return ImageFileResult::FolderReadOnly;
    close(fd);
    unlink(probe.c_str());
    return ImageFileResult::Ok;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::string ImageFileProblem(ImageFileResult result, const FileFacts& facts)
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
    case ImageFileResult::LinkNotTrusted: {
        // "the file is a symbolic link of user ..." without its first words.
        const std::string said = DescribeFileResult(FileLinkNotTrusted, facts);
        const std::string lead = "the file ";
        return said.rfind(lead, 0) == 0 ? said.substr(lead.size()) : said;
    }
    case ImageFileResult::Locked:
        return "is in use by another orvanta-reader-sim";
    case ImageFileResult::LockUnusable:
        return "cannot be locked (its .lock file is no regular file)";
    case ImageFileResult::IoError:
        return "cannot be read or written";
    }
    return {};
}

ImageFileResult LoadEepromImage(const std::string& path, BoardEeprom& eeprom, FileFacts* facts)
{
    std::string bytes;
    const int read = ReadUserFile(path, BoardEeprom::Size, bytes, facts);
    if (read != FileOk)
        return FromFileResult(read);
    if (bytes.size() != BoardEeprom::Size)
        return ImageFileResult::BadSize;
    std::array<std::uint8_t, BoardEeprom::Size> image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    eeprom.SetImage(image);
    return ImageFileResult::Ok;
}

ImageFileResult SaveEepromImage(const std::string& path, const BoardEeprom& eeprom,
                                FileFacts* facts)
{
    if (const int links = CheckUserFileLinks(path, facts); links != FileOk)
        return FromFileResult(links);
    const ImageFileResult existing = ExistingImage(path);
    if (existing != ImageFileResult::Ok && existing != ImageFileResult::Missing)
        return existing;
    const auto& image = eeprom.Image();
    const int saved = SaveUserFile(
        path, std::string_view(reinterpret_cast<const char*>(image.data()), image.size()), facts);
    const ImageFileResult result = FromFileResult(saved);
    return result == ImageFileResult::Missing ? ImageFileResult::NoFolder : result;
}

ImageFileResult CheckImageSavable(const std::string& path, FileFacts* facts)
{
    if (const int links = CheckUserFileLinks(path, facts); links != FileOk)
        return FromFileResult(links);
    const ImageFileResult existing = ExistingImage(path);
    return existing == ImageFileResult::Missing ? FolderTakesNewFile(path) : existing;
}

EepromImageFile::~EepromImageFile()
{
    Unlock();
}

ImageFileResult EepromImageFile::Open(const std::string& path, BoardEeprom& eeprom)
{
    Unlock();
    facts_ = FileFacts();
    if (const ImageFileResult savable = CheckImageSavable(path, &facts_);
        savable != ImageFileResult::Ok)
        return savable;
    const std::string end = LinkEnd(path);
    if (end.empty())
        return ImageFileResult::LinkLoop;
    if (const ImageFileResult locked = Lock(end + ".lock"); locked != ImageFileResult::Ok)
        return locked;
    path_ = path;
    const ImageFileResult loaded = LoadEepromImage(path, eeprom, &facts_);
    if (loaded != ImageFileResult::Ok && loaded != ImageFileResult::Missing)
        Unlock();
    return loaded;
}

ImageFileResult EepromImageFile::Save(const BoardEeprom& eeprom) const
{
    return SaveEepromImage(path_, eeprom);
}

ImageFileResult EepromImageFile::Lock(const std::string& lockPath)
{
    // A program that ends removes its lock file while it still holds the
    // lock; one that opened that file just before then gets a lock on a file
    // that no longer has the name, and tries again with the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Neither a planted link nor a FIFO of that name is followed or waited on.
        const int fd =
            open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd < 0)
            return ImageFileResult::LockUnusable;
        struct stat held {};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            return ImageFileResult::LockUnusable;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool inUse = errno == EWOULDBLOCK;
            close(fd);
            return inUse ? ImageFileResult::Locked : ImageFileResult::IoError;
        }
        struct stat named {};
        if (lstat(lockPath.c_str(), &named) == 0 && SameFile(named, held)) {
            lockFd_ = fd;
            lockPath_ = lockPath;
            return ImageFileResult::Ok;
        }
        close(fd);
    }
    return ImageFileResult::Locked;
}

void EepromImageFile::Unlock()
{
    if (lockFd_ < 0)
        return;
    // Removed while still held, and only when the name is still this lock.
    struct stat held {};
    struct stat named {};
    if (fstat(lockFd_, &held) == 0 && lstat(lockPath_.c_str(), &named) == 0
        && SameFile(held, named))
        unlink(lockPath_.c_str());
    close(lockFd_);
    lockFd_ = -1;
    lockPath_.clear();
}

} // namespace sim
