#include "files/UserFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <random>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// As the kernel allows (MAXSYMLINKS).
constexpr int MaxLinks = 40;

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other) {
            Close();
            fd_ = other.Release();
        }
        return *this;
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // 0, or the errno value of a failed close (a write that was lost).
    int Close()
    {
        const int result = fd_ < 0 || ::close(fd_) == 0 ? 0 : errno;
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

FileKind KindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode))
        return FileKind::CharDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    return FileKind::Other;
}

// Records a refusal's facts for the caller's message and returns it.
int Refuse(int result, FileFacts* facts, const FileFacts& found)
{
    if (facts)
        *facts = found;
    return result;
}

int NotRegular(const struct stat& info, FileFacts* facts)
{
    FileFacts found;
    found.kind = KindOf(info.st_mode);
    return Refuse(FileNotRegular, facts, found);
}

int TooLarge(std::uint64_t size, std::uint64_t limit, FileFacts* facts)
{
    FileFacts found;
    found.kind = FileKind::Regular;
    found.size = size;
    found.limit = limit;
    return Refuse(FileTooLarge, facts, found);
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Looks at every symbolic link that naming path follows at its end (a link
// to a link, and so on) and refuses the first one that belongs to neither
// this user nor root. Only looks: the caller then opens path by its name, so
// the kernel does the following, with its own protection. FileOk also when
// the chain ends at nothing: the open reports that.
int CheckLinksOf(const std::string& path, FileFacts* facts)
{
    std::string at = path;
    for (int hop = 0; hop <= MaxLinks; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return FileOk;
        if (info.st_uid != ::geteuid() && info.st_uid != 0) {
            FileFacts found;
            found.kind = FileKind::Other;
            found.linkOwner = info.st_uid;
            return Refuse(FileLinkNotTrusted, facts, found);
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return FileOk; // the open finds out what is wrong with it
        const std::string next(target.data(), static_cast<std::size_t>(length));
        at = next.front() == '/' ? next : FolderOf(at) + "/" + next;
    }
    return ELOOP;
}

// Opens path, already known to name a regular file (named), and checks that
// what was opened is that file: the name may have changed hands in between.
int OpenNamedRegular(const std::string& path, int access, const struct stat& named,
                     Descriptor& file, struct stat& opened)
{
    file = Descriptor(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return errno;
    if (::fstat(file.Get(), &opened) != 0)
        return errno;
    if (!S_ISREG(opened.st_mode) || !SameFile(opened, named))
        return FileChanged;
    return FileOk;
}

int WriteAll(int fd, std::string_view bytes, off_t offset)
{
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return FileOk;
}

// The file keeps its inode, owner, links and permissions. The new length is
// reserved first, so a full disk usually fails before a byte is changed; a
// failure after that may leave the file incomplete, as emptying and writing
// it would.
int RewriteInPlace(Descriptor& file, std::string_view bytes)
{
    if (!bytes.empty()) {
        const int reserved = ::posix_fallocate(file.Get(), 0, static_cast<off_t>(bytes.size()));
        // A file system that cannot reserve (EOPNOTSUPP, EINVAL) is written
        // without; one that has no room says so now.
        if (reserved == ENOSPC || reserved == EFBIG || reserved == EDQUOT)
            return reserved;
    }
    if (const int written = WriteAll(file.Get(), bytes, 0); written != FileOk)
        return written;
    if (::ftruncate(file.Get(), static_cast<off_t>(bytes.size())) != 0 || ::fsync(file.Get()) != 0)
        return errno;
    return file.Close();
}

// A new file of a short, unique name in folder, made exclusively (nothing
// planted there is followed), with the permissions the umask gives. The
// name is short so that it fits wherever the file it stands in for fits.
int CreateTemporary(const std::string& folder, Descriptor& file, std::string& name)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof Letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string leaf = ".ovt";
        for (int i = 0; i < 8; ++i)
            leaf += Letters[pick(source)];
        name = folder + "/" + leaf;
        file = Descriptor(
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.IsOpen())
            return FileOk;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// The rename makes a new file of this user's at the name: only harmless
// when the old one is this user's already, no other name shares it, and
// its folder lets this user create and rename files.
bool MayRenameOver(const std::string& path, const struct stat& info)
{
    return info.st_uid == ::geteuid() && info.st_nlink == 1
           && ::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Saved: at path now. Failed: error says why. NotBeside: no new file could
// be made as it must be (not in that folder, or not with the old one's
// group), nothing changed, so the caller rewrites in place.
enum class Beside { Saved, Failed, NotBeside };

// Writes bytes to a new file beside path, then puts it at path: over the
// regular file that old describes (which it takes the permission bits of,
// without setuid, setgid or sticky), or, when old is null, at a name where
// nothing may have appeared meanwhile.
Beside SaveBeside(const std::string& path, std::string_view bytes, const struct stat* old,
                  int& error)
{
    Descriptor temp;
    std::string tempName;
    error = CreateTemporary(FolderOf(path), temp, tempName);
    if (error == EACCES || error == EPERM || error == EROFS)
        return Beside::NotBeside;
    if (error != FileOk)
        return Beside::Failed;
    const auto discard = [&](Beside outcome) {
        temp.Close();
        ::unlink(tempName.c_str());
        return outcome;
    };
    struct stat fresh {};
    if (old && (::fstat(temp.Get(), &fresh) != 0 || fresh.st_gid != old->st_gid))
        return discard(Beside::NotBeside);
    error = WriteAll(temp.Get(), bytes, 0);
    if (error == FileOk && old && ::fchmod(temp.Get(), old->st_mode & 0777) != 0)
        error = errno;
    if (error == FileOk && ::fsync(temp.Get()) != 0)
        error = errno;
    if (const int closed = temp.Close(); error == FileOk)
        error = closed;
    if (error != FileOk)
        return discard(Beside::Failed);

    if (old) {
        // The name must still be the file that was checked.
        struct stat now {};
        if (::lstat(path.c_str(), &now) != 0 || !SameFile(now, *old))
            error = FileChanged;
        else if (::rename(tempName.c_str(), path.c_str()) != 0)
            error = errno;
    } else if (::link(tempName.c_str(), path.c_str()) == 0) {
        ::unlink(tempName.c_str()); // the new name stays
    } else {
        error = errno; // EEXIST when a file appeared at the name meanwhile
    }
    return error == FileOk ? Beside::Saved : discard(Beside::Failed);
}

// Saving to a name that nothing stands at yet.
int SaveNew(const std::string& path, std::string_view bytes)
{
    int error = FileOk;
    SaveBeside(path, bytes, nullptr, error); // error says why it was not saved
    return error;
}

// Saving through a symbolic link: the kernel follows it to the file it
// names, which is rewritten in place (created when the link dangles).
int SaveThroughLink(const std::string& path, std::string_view bytes, FileFacts* facts)
{
    struct stat named {};
    Descriptor file;
    struct stat opened {};
    if (::stat(path.c_str(), &named) == 0) {
        if (!S_ISREG(named.st_mode))
            return NotRegular(named, facts);
        if (const int result = OpenNamedRegular(path, O_WRONLY, named, file, opened);
            result != FileOk)
            return result;
    } else if (errno == ENOENT) {
        file = Descriptor(
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (!file.IsOpen())
            return errno;
        if (::fstat(file.Get(), &opened) != 0)
            return errno;
        if (!S_ISREG(opened.st_mode))
            return NotRegular(opened, facts);
    } else {
        return errno;
    }
    return RewriteInPlace(file, bytes);
}

// Saving over a regular file that path names itself (no link).
int SaveOverRegular(const std::string& path, std::string_view bytes, const struct stat& named)
{
    // Opening for writing proves that this process may write the file; a
    // name that became a link meanwhile is not followed.
    Descriptor file;
    struct stat opened {};
    if (const int result = OpenNamedRegular(path, O_WRONLY | O_NOFOLLOW, named, file, opened);
        result != FileOk)
        return result;
    if (MayRenameOver(path, opened)) {
        int error = FileOk;
        if (SaveBeside(path, bytes, &opened, error) != Beside::NotBeside)
            return error;
    }
    return RewriteInPlace(file, bytes);
}

// Opens path for reading when it names a regular file; a file larger than
// maxBytes is refused before it is opened.
int OpenForReading(const std::string& path, std::uint64_t maxBytes, Descriptor& file,
                   struct stat& opened, FileFacts* facts)
{
    if (const int links = CheckLinksOf(path, facts); links != FileOk)
        return links;
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0)
        return errno;
    if (!S_ISREG(named.st_mode))
        return NotRegular(named, facts); // never opened: a device may act on an open
    if (static_cast<std::uint64_t>(named.st_size) > maxBytes)
        return TooLarge(static_cast<std::uint64_t>(named.st_size), maxBytes, facts);
    return OpenNamedRegular(path, O_RDONLY, named, file, opened);
}
std::string UserName(uid_t uid)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return found->pw_name;
    return {};
}

std::string KindName(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory:
        return "a folder";
    case FileKind::Fifo:
        return "a FIFO";
    case FileKind::CharDevice:
        return "a character device";
    case FileKind::BlockDevice:
        return "a block device";
    case FileKind::Socket:
        return "a socket";
    case FileKind::Missing:
    case FileKind::Regular:
    case FileKind::Other:
        break;
    }
    return "something else";
}

} // namespace

std::string DescribeFileResult(int result, const FileFacts& facts)
{
    switch (result) {
    case FileOk:
        return {};
    case FileNotRegular:
        return "the file is " + KindName(facts.kind) + ", not a regular file";
    case FileTooLarge:
        return "the file is " + std::to_string(facts.size) + " bytes, more than the "
               + std::to_string(facts.limit) + " bytes such a file can hold";
    case FileLinkNotTrusted: {
        const std::string name = UserName(facts.linkOwner);
        return "the file is a symbolic link of user " + std::to_string(facts.linkOwner)
               + (name.empty() ? "" : " (" + name + ")")
               + "; only links of yours or root's are followed";
    }
    case FileChanged:
        return "the file was deleted, replaced or changed meanwhile";
    default:
        break;
    }
    return std::error_code(result, std::generic_category()).message();
}

int CheckUserFileLinks(const std::string& path, FileFacts* facts)
{
    return CheckLinksOf(path, facts);
}

int OpenUserFile(const std::string& path, int& fd, FileFacts* facts)
{
    Descriptor file;
    struct stat opened {};
    const int result =
        OpenForReading(path, std::numeric_limits<std::uint64_t>::max(), file, opened, facts);
    if (result == FileOk)
        fd = file.Release();
    return result;
}

int ReadUserFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                 FileFacts* facts)
{
    Descriptor file;
    struct stat opened {};
    if (const int result = OpenForReading(path, maxBytes, file, opened, facts); result != FileOk)
        return result;
    // The file may grow while it is read: one byte past the cap tells.
    std::string read(
        std::min<std::uint64_t>(static_cast<std::uint64_t>(opened.st_size), maxBytes) + 1, '\0');
    std::size_t have = 0;
    while (have < read.size()) {
        const ssize_t got = ::read(file.Get(), read.data() + have, read.size() - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
        if (have == read.size() && have <= maxBytes)
            read.resize(std::min(read.size() * 2, maxBytes + 1));
    }
    if (have > maxBytes)
        return TooLarge(have, maxBytes, facts);
    read.resize(have);
    bytes = std::move(read);
    return FileOk;
}

int SaveUserFile(const std::string& path, std::string_view bytes, FileFacts* facts)
{
    if (const int links = CheckLinksOf(path, facts); links != FileOk)
        return links;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0)
        return errno == ENOENT ? SaveNew(path, bytes) : errno;
    if (S_ISLNK(named.st_mode))
        return SaveThroughLink(path, bytes, facts);
    if (!S_ISREG(named.st_mode))
        return NotRegular(named, facts);
    return SaveOverRegular(path, bytes, named);
}

AppendFile::~AppendFile()
{
    Close();
}

int AppendFile::Open(const std::string& path, FileFacts* facts)
{
    Close();
    if (const int links = CheckLinksOf(path, facts); links != FileOk)
        return links;
    // The name is looked at before anything is opened: opening a device
    // node may act on the device, and a terminal would become ours.
    struct stat named {};
    const bool existed = ::stat(path.c_str(), &named) == 0;
    if (!existed && errno != ENOENT)
        return errno;
    if (existed && !S_ISREG(named.st_mode))
        return NotRegular(named, facts);

    Descriptor file(::open(
        path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!file.IsOpen())
        return errno;
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0)
        return errno;
    if (!S_ISREG(opened.st_mode))
        return NotRegular(opened, facts);
    if (existed && !SameFile(opened, named))
        return FileChanged;
    path_ = path;
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    fd_ = file.Release();
    return FileOk;
}

int AppendFile::Append(const void* data, std::size_t count)
{
    if (fd_ < 0)
        return EBADF;
    // The name must still be the file that was opened: a log that was
    // deleted or replaced by another would go on growing where nobody sees.
    struct stat now {};
    if (::stat(path_.c_str(), &now) != 0 || now.st_dev != device_ || now.st_ino != inode_) {
        Close();
        return FileChanged;
    }
    const char* next = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t written = ::write(fd_, next, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return FileOk;
}

int AppendFile::Close()
{
    if (fd_ < 0)
        return FileOk;
    const int result = ::close(fd_) == 0 ? FileOk : errno;
    fd_ = -1;
    path_.clear();
    return result;
}
