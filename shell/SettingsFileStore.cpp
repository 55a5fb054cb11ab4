// The settings file on disk: reading it and saving it, for regular files only.
#include "shell/SettingsFile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace SettingsFile {

namespace {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // False when the close itself reports a failure (a write that was lost).
    bool Close()
    {
        const bool ok = fd_ < 0 || ::close(fd_) == 0;
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Where path ends up after following its symbolic links, as far as they
// lead: a link to a missing file gives that file's path, so a save creates
// it where the link points instead of replacing the link.
std::filesystem::path FinalPath(std::filesystem::path path)
{
    constexpr int MaxLinks = 40; // the kernel's own limit
    for (int i = 0; i < MaxLinks; ++i) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

// Opens path only when it names a regular file. Anything else is not opened
// at all: opening a FIFO waits for a writer, and opening a device may act on
// it. The open does not block either, and the type is checked again on what
// was opened, in case the name changed hands in between. On success, info
// describes the open file.
Descriptor OpenRegular(const std::filesystem::path& path, int access, struct stat& info)
{
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode))
        return Descriptor();
    Descriptor file(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)
        || !SameFile(info, named))
        return Descriptor();
    return file;
}

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// The rename replaces the file with a new one of this user's, beside it: only
// harmless when the file is this user's already, no other name shares it,
// and the folder lets this user create and rename files.
bool MayRenameOver(const std::filesystem::path& path, const struct stat& info)
{
    return info.st_uid == ::geteuid() && info.st_nlink == 1
           && ::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool WriteAll(int fd, const QByteArray& bytes, off_t offset)
{
    return ::pwrite(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), offset)
           == bytes.size();
}

// The file keeps its inode, owner, links and permissions. A failed write may
// leave it incomplete, as emptying and writing it would.
bool RewriteInPlace(Descriptor& file, const QByteArray& bytes)
{
    return WriteAll(file.Get(), bytes, 0) && ::ftruncate(file.Get(), bytes.size()) == 0
           && ::fsync(file.Get()) == 0 && file.Close();
}

// A fresh file beside path, created with the umask's permissions.
Descriptor CreateTemporary(const std::filesystem::path& path, std::filesystem::path& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path;
        name += "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        Descriptor temp(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (temp.IsOpen() || errno != EEXIST)
            return temp;
    }
    return Descriptor();
}

enum class Renamed { Yes, Failed, WouldChangeGroup };

// Writes bytes to a temporary file and renames it to path: over the regular
// file that old describes, or, when old is null, to a new file where none
// may have appeared meanwhile. The file that replaces old takes its
// permissions; one that would not have its group is not made at all.
Renamed WriteBeside(const std::filesystem::path& path, const QByteArray& bytes,
                    const struct stat* old)
{
    std::filesystem::path tempName;
    Descriptor temp = CreateTemporary(path, tempName);
    if (!temp.IsOpen())
        return Renamed::Failed;
    struct stat fresh {};
    if (old && (::fstat(temp.Get(), &fresh) != 0 || fresh.st_gid != old->st_gid)) {
        ::unlink(tempName.c_str());
        return Renamed::WouldChangeGroup;
    }
    bool written = WriteAll(temp.Get(), bytes, 0) && ::fsync(temp.Get()) == 0
                   && (!old || ::fchmod(temp.Get(), old->st_mode & 07777) == 0);
    written = temp.Close() && written;

    if (written && old) {
        // The name must still be the file that was checked.
        struct stat now {};
        written = ::lstat(path.c_str(), &now) == 0 && SameFile(now, *old)
                  && ::rename(tempName.c_str(), path.c_str()) == 0;
    } else if (written) {
        written =
            ::renameat2(AT_FDCWD, tempName.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
    }
    if (!written)
        ::unlink(tempName.c_str());
    return written ? Renamed::Yes : Renamed::Failed;
}

} // namespace

std::vector<bool> ReadFile(const QString& path)
{
    struct stat info {};
    Descriptor fd = OpenRegular(QFile::encodeName(path).toStdString(), O_RDONLY, info);
    QFile file;
    if (!fd.IsOpen() || !file.open(fd.Get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    fd.Release(); // the QFile closes it now
    return ReadFields(file);
}

bool WriteReplacing(const QString& name, const QByteArray& bytes)
{
    const std::filesystem::path path = FinalPath(QFile::encodeName(name).toStdString());
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT && WriteBeside(path, bytes, nullptr) == Renamed::Yes;

    // Opening for writing also proves that this process may write the file.
    struct stat info {};
    Descriptor file = OpenRegular(path, O_WRONLY, info);
    if (!file.IsOpen())
        return false;
    if (MayRenameOver(path, info)) {
        const Renamed renamed = WriteBeside(path, bytes, &info);
        if (renamed != Renamed::WouldChangeGroup)
            return renamed == Renamed::Yes;
    }
    return RewriteInPlace(file, bytes);
}

} // namespace SettingsFile
