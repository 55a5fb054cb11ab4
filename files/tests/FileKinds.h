#pragma once

// The kinds of thing a user may name where a file is read or saved, made in a
// private folder of the test's own: the table every reader and writer of the
// workbench, the simulator and the programs is run against.

#include "files/tests/TestFolder.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <system_error>
#include <unistd.h>

namespace filekinds {

using namespace filetest;

enum class Kind {
    Regular,
    LinkToRegular,
    DanglingLink,
    LinkLoop,
    OthersLink,
    LinkToDevice,
    Fifo,
    DeviceNode,
    Socket,
    Directory,
    TooLarge,
    Unreadable,
    ReadOnlyFolder,
    LongName,
    FullDisk,
};

inline const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Regular:
        return "Regular";
    case Kind::LinkToRegular:
        return "LinkToRegular";
    case Kind::DanglingLink:
        return "DanglingLink";
    case Kind::LinkLoop:
        return "LinkLoop";
    case Kind::OthersLink:
        return "OthersLink";
    case Kind::LinkToDevice:
        return "LinkToDevice";
    case Kind::Fifo:
        return "Fifo";
    case Kind::DeviceNode:
        return "DeviceNode";
    case Kind::Socket:
        return "Socket";
    case Kind::Directory:
        return "Directory";
    case Kind::TooLarge:
        return "TooLarge";
    case Kind::Unreadable:
        return "Unreadable";
    case Kind::ReadOnlyFolder:
        return "ReadOnlyFolder";
    case Kind::LongName:
        return "LongName";
    case Kind::FullDisk:
        return "FullDisk";
    }
    return "?";
}

inline constexpr Kind AllKinds[] = {
    Kind::Regular,      Kind::LinkToRegular, Kind::DanglingLink,   Kind::LinkLoop, Kind::OthersLink,
    Kind::LinkToDevice, Kind::Fifo,          Kind::DeviceNode,     Kind::Socket,   Kind::Directory,
    Kind::TooLarge,     Kind::Unreadable,    Kind::ReadOnlyFolder, Kind::LongName, Kind::FullDisk,
};

// What a reader or writer must do with a kind.
enum class Expect {
    Works,   // reads the file / saves it
    Refused, // an error, and the thing named is left exactly as it was
};

// Watches a name for being opened (inotify's IN_OPEN): a FIFO or a device
// node must be refused without ever being opened.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (fd_ >= 0)
            ::inotify_add_watch(fd_, path.c_str(), IN_OPEN);
    }
    ~OpenWatch()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return fd_ >= 0; }
    bool WasOpened() const
    {
        alignas(inotify_event) char buffer[4096];
        return ::read(fd_, buffer, sizeof buffer) > 0;
    }

private:
    int fd_;
};

// What a name stood for before a reader or writer was let loose on it.
struct Snapshot {
    bool exists = false;
    struct stat info {};
    std::string linkTarget;
    std::string contents;

    static Snapshot Of(const std::string& path)
    {
        Snapshot shot;
        shot.exists = ::lstat(path.c_str(), &shot.info) == 0;
        if (shot.exists && S_ISLNK(shot.info.st_mode)) {
            std::error_code ec;
            shot.linkTarget = std::filesystem::read_symlink(path, ec).string();
        }
        if (shot.exists && S_ISREG(shot.info.st_mode))
            shot.contents = Contents(path);
        return shot;
    }
    bool SameAs(const Snapshot& other) const
    {
        return exists == other.exists
               && (!exists
                   || (info.st_ino == other.info.st_ino && info.st_mode == other.info.st_mode
                       && info.st_rdev == other.info.st_rdev && info.st_size == other.info.st_size
                       && info.st_uid == other.info.st_uid && linkTarget == other.linkTarget
                       && contents == other.contents));
    }
};

// One kind, made in its own private folder. Path() is what the reader or
// writer is given; Target() is the regular file behind it, when there is one,
// holding `content` (TooLarge: padded with spaces to cap + 1 bytes). While the scene lives,
// FullDisk limits the size of every file this process writes to
// `fullDiskRoom` bytes, and Unreadable and ReadOnlyFolder let permissions
// bind root as well.
class Scene {
public:
    static constexpr const char* OldContent = "old content\n";

    explicit Scene(Kind kind, std::size_t cap = 64, const std::string& content = OldContent,
                   rlim_t fullDiskRoom = 4)
        : kind_(kind)
    {
        const std::string file = folder_ / "file.txt";
        switch (kind) {
        case Kind::Regular:
            WriteFile(file, content);
            path_ = target_ = file;
            break;
        case Kind::LinkToRegular:
            WriteFile(file, content);
            target_ = file;
            path_ = folder_ / "link";
            made_ = ::symlink("file.txt", path_.c_str()) == 0;
            break;
        case Kind::DanglingLink:
            target_ = file;
            path_ = folder_ / "link";
            made_ = ::symlink("file.txt", path_.c_str()) == 0;
            break;
        case Kind::LinkLoop:
            path_ = folder_ / "a";
            made_ =
                ::symlink("b", path_.c_str()) == 0 && ::symlink("a", (folder_ / "b").c_str()) == 0;
            break;
        case Kind::OthersLink:
            // Planted by user nobody in a sticky, world-writable folder (as
            // /tmp is), at a setuid program of this user's.
            if (!IsRoot()) {
                skip_ = "a link of another user (nobody) needs root to make";
                break;
            }
            WriteFile(file, content);
            target_ = file;
            path_ = folder_ / "link";
            made_ = ::chmod(file.c_str(), 04755) == 0 && ::chmod(folder_.Path().c_str(), 01777) == 0
                    && ::symlink("file.txt", path_.c_str()) == 0
                    && ::lchown(path_.c_str(), 65534, 65534) == 0;
            break;
        case Kind::LinkToDevice:
            // This user's own link to a device node (the null device's
            // numbers, in this test's own folder).
            if (!IsRoot()) {
                skip_ = "making a device node needs root";
                break;
            }
            target_ = folder_ / "null";
            path_ = folder_ / "link";
            made_ = ::mknod(target_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                    && ::symlink("null", path_.c_str()) == 0;
            break;
        case Kind::Fifo:
            path_ = folder_ / "fifo";
            made_ = ::mkfifo(path_.c_str(), 0666) == 0;
            break;
        case Kind::DeviceNode:
            path_ = folder_ / "null";
            if (!IsRoot())
                skip_ = "making a device node needs root";
            // The null device's numbers, in this test's own folder.
            else
                made_ = ::mknod(path_.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
            break;
        case Kind::Socket: {
            path_ = folder_ / "socket";
            socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            made_ = path_.size() < sizeof address.sun_path;
            if (made_) {
                path_.copy(address.sun_path, path_.size());
                made_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            }
            break;
        }
        case Kind::Directory:
            path_ = folder_ / "folder";
            made_ = ::mkdir(path_.c_str(), 0755) == 0;
            break;
        case Kind::TooLarge:
            // What the reader takes, made one byte too long: a reader without
            // a cap would take it.
            WriteFile(file, content + std::string(cap + 1 - std::min(cap, content.size()), ' '));
            path_ = target_ = file;
            break;
        case Kind::Unreadable:
            WriteFile(file, content);
            made_ = ::chmod(file.c_str(), 0) == 0;
            path_ = target_ = file;
            bind_.emplace();
            break;
        case Kind::ReadOnlyFolder: {
            const std::string inner = folder_ / "locked";
            made_ = ::mkdir(inner.c_str(), 0755) == 0;
            path_ = target_ = inner + "/file.txt";
            WriteFile(path_, content);
            made_ = made_ && ::chmod(inner.c_str(), 0555) == 0;
            bind_.emplace();
            break;
        }
        case Kind::LongName:
            path_ = target_ = folder_ / std::string(NAME_MAX - 4, 'n') + ".txt";
            WriteFile(path_, content);
            break;
        case Kind::FullDisk:
            WriteFile(file, content);
            path_ = target_ = file;
            limit_.emplace(fullDiskRoom);
            break;
        }
        made_ = made_ && folder_.Made();
        before_ = Snapshot::Of(path_);
        targetBefore_ = Snapshot::Of(target_);
    }
    ~Scene()
    {
        if (socket_ >= 0)
            ::close(socket_);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Empty when the scene is ready; otherwise why it cannot be made here.
    std::string Skip() const
    {
        if (!skip_.empty())
            return skip_;
        return made_ ? std::string() : "could not make the scene: " + std::string(KindName(kind_));
    }
    Kind GetKind() const { return kind_; }
    const std::string& Path() const { return path_; }
    const std::string& Target() const { return target_; }
    const std::string& Folder() const { return folder_.Path(); }

    // Whether the name given, and the file behind it, are exactly as before.
    bool Untouched() const
    {
        return Snapshot::Of(path_).SameAs(before_) && Snapshot::Of(target_).SameAs(targetBefore_);
    }
    // Whether the name is still what it was (a link stays a link to the same
    // name; a regular file stays a regular file).
    bool NameKeptItsKind() const
    {
        const Snapshot now = Snapshot::Of(path_);
        return now.exists && (now.info.st_mode & S_IFMT) == (before_.info.st_mode & S_IFMT)
               && now.linkTarget == before_.linkTarget;
    }
    // Whether the file was rewritten where it stands (same inode).
    bool SameInode() const
    {
        struct stat now {};
        return ::stat(target_.c_str(), &now) == 0 && now.st_ino == targetBefore_.info.st_ino;
    }
    // The folder holds nothing but what the scene made (no temporary file left).
    bool NoStrayFiles() const
    {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder(), ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".", 0) == 0)
                return false;
        }
        return true;
    }

private:
    Kind kind_;
    PrivateFolder folder_;
    std::string path_;
    std::string target_;
    bool made_ = true;
    std::string skip_;
    int socket_ = -1;
    std::optional<PermissionsBind> bind_;
    std::optional<FileSizeLimit> limit_;
    Snapshot before_;
    Snapshot targetBefore_;
};

} // namespace filekinds

namespace filekinds {

// What every reader must do with each kind (given the cap the scene was made
// with): read the regular file behind the name, refuse everything else.
inline Expect ReaderExpect(Kind kind)
{
    switch (kind) {
    case Kind::Regular:
    case Kind::LinkToRegular:
    case Kind::ReadOnlyFolder:
    case Kind::LongName:
    case Kind::FullDisk:
        return Expect::Works;
    default:
        return Expect::Refused;
    }
}

// What every writer must do: save to the regular file behind the name (a
// dangling link's target is made), refuse everything else, and leave the
// old file whole when the disk is full.
inline Expect WriterExpect(Kind kind)
{
    switch (kind) {
    case Kind::Regular:
    case Kind::LinkToRegular:
    case Kind::DanglingLink:
    case Kind::TooLarge:
    case Kind::ReadOnlyFolder:
    case Kind::LongName:
        return Expect::Works;
    default:
        return Expect::Refused;
    }
}

// Whether what the name leads to must not even be opened: a special file,
// or a file behind another user's link.
inline bool MustNotBeOpened(Kind kind)
{
    return kind == Kind::Fifo || kind == Kind::DeviceNode || kind == Kind::LinkToDevice
           || kind == Kind::OthersLink;
}

} // namespace filekinds
