#include "files/UserFile.h"

#include "files/FilePlace.h"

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

using files::Descriptor;
using files::FilePlace;
using files::SameFile;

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

// Finds where path leads and what stands there; FileOk only when that is
// nothing (missing is true) or a regular file that may be used.
int FindUsable(const std::string& path, FilePlace& place, FileFacts* facts)
{
    if (const int found = files::FindPlace(path, place, facts); found != FileOk)
        return found;
    if (const int planted = files::CheckNotPlanted(place, facts); planted != FileOk)
        return planted;
    if (place.exists && !S_ISREG(place.info.st_mode))
        return NotRegular(place.info, facts); // never opened: a device may act on an open
    return FileOk;
}

// Opens the regular file that place looked at, in its folder and without
// following a link, and checks that what was opened is that file: the name
// may have changed hands in between.
int OpenPlaced(const FilePlace& place, int access, Descriptor& file, struct stat& opened)
{
    file = Descriptor(::openat(place.folder.Get(), place.leaf.c_str(),
                               access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.IsOpen())
        return errno == ELOOP ? FileChanged : errno; // a link put there meanwhile
    if (::fstat(file.Get(), &opened) != 0)
        return errno;
    if (!S_ISREG(opened.st_mode) || !SameFile(opened, place.info))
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
int CreateTemporary(int folder, Descriptor& file, std::string& leaf)
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof Letters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        leaf = ".ovt";
        for (int i = 0; i < 8; ++i)
            leaf += Letters[pick(source)];
        file = Descriptor(::openat(folder, leaf.c_str(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (file.IsOpen())
            return FileOk;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Saved: at the name now. Failed: error says why. NotBeside: no new file
// could be made as it must be (not in that folder, or not with the old
// one's group), nothing changed, so the caller rewrites in place.
enum class Beside { Saved, Failed, NotBeside };

// Writes bytes to a new file beside the place's name, then puts it there:
// over the regular file that old describes (which it takes the permission
// bits of, without setuid, setgid or sticky), or, when old is null, at a
// name where nothing may have appeared meanwhile.
Beside SaveBeside(const FilePlace& place, std::string_view bytes, const struct stat* old,
                  int& error)
{
    const int folder = place.folder.Get();
    Descriptor temp;
    std::string tempLeaf;
    error = CreateTemporary(folder, temp, tempLeaf);
    if (error == EACCES || error == EPERM || error == EROFS)
        return Beside::NotBeside;
    if (error != FileOk)
        return Beside::Failed;
    const auto discard = [&](Beside outcome) {
        temp.Close();
        ::unlinkat(folder, tempLeaf.c_str(), 0);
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
        // The name must still be the file that was checked; whatever stands
        // there, the rename only replaces that name in this folder.
        struct stat now {};
        if (::fstatat(folder, place.leaf.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0
            || !SameFile(now, *old))
            error = FileChanged;
        else if (::renameat(folder, tempLeaf.c_str(), folder, place.leaf.c_str()) != 0)
            error = errno;
    } else if (::linkat(folder, tempLeaf.c_str(), folder, place.leaf.c_str(), 0) == 0) {
        ::unlinkat(folder, tempLeaf.c_str(), 0); // the new name stays
    } else {
        error = errno; // EEXIST when a file appeared at the name meanwhile
    }
    return error == FileOk ? Beside::Saved : discard(Beside::Failed);
}

// Saving to a name that nothing stands at yet.
int SaveNew(const FilePlace& place, std::string_view bytes)
{
    int error = FileOk;
    SaveBeside(place, bytes, nullptr, error); // error says why it was not saved
    return error;
}

// Saving over the regular file at place. Opening it for writing proves that
// this process may write it. The rename makes a new file of this user's at
// the name: only when the old one is this user's already and no other name
// shares it; through a link, the file is rewritten where it stands.
int SaveOverRegular(const FilePlace& place, std::string_view bytes)
{
    Descriptor file;
    struct stat opened {};
    if (const int result = OpenPlaced(place, O_WRONLY, file, opened); result != FileOk)
        return result;
    if (!place.throughLink && opened.st_uid == ::geteuid() && opened.st_nlink == 1) {
        int error = FileOk;
        if (SaveBeside(place, bytes, &opened, error) != Beside::NotBeside)
            return error;
    }
    return RewriteInPlace(file, bytes);
}

// Opens path for reading when it names a regular file; a file larger than
// maxBytes is refused before it is opened.
int OpenForReading(const std::string& path, std::uint64_t maxBytes, Descriptor& file,
                   struct stat& opened, FileFacts* facts)
{
    FilePlace place;
    if (const int found = FindUsable(path, place, facts); found != FileOk)
        return found;
    if (!place.exists)
        return ENOENT;
    if (static_cast<std::uint64_t>(place.info.st_size) > maxBytes)
        return TooLarge(static_cast<std::uint64_t>(place.info.st_size), maxBytes, facts);
    return OpenPlaced(place, O_RDONLY, file, opened);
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
    case FilePlanted: {
        const std::string name = UserName(facts.owner);
        return "the file belongs to user " + std::to_string(facts.owner)
               + (name.empty() ? "" : " (" + name + ")")
               + ", in a folder shared with other users; only files of yours or the folder "
                 "owner's are used there";
    }
    default:
        break;
    }
    return std::error_code(result, std::generic_category()).message();
}

int CheckUserFileLinks(const std::string& path, FileFacts* facts)
{
    FilePlace place;
    FileFacts found;
    const int result = files::FindPlace(path, place, &found);
    if (result != FileLinkNotTrusted && result != ELOOP)
        return FileOk;
    if (facts)
        *facts = found;
    return result;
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
    FilePlace place;
    if (const int found = FindUsable(path, place, facts); found != FileOk)
        return found;
    return place.exists ? SaveOverRegular(place, bytes) : SaveNew(place, bytes);
}

AppendFile::~AppendFile()
{
    Close();
}

int AppendFile::Open(const std::string& path, FileFacts* facts)
{
    Close();
    // What stands at the name is looked at before anything is opened:
    // opening a device node may act on the device, and a terminal would
    // become ours. A file that appears at a missing name before it is made
    // is looked at again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        FilePlace place;
        if (const int found = FindUsable(path, place, facts); found != FileOk)
            return found;
        Descriptor file;
        struct stat opened {};
        if (place.exists) {
            if (const int result = OpenPlaced(place, O_WRONLY | O_APPEND, file, opened);
                result != FileOk)
                return result;
        } else {
            file = Descriptor(::openat(place.folder.Get(), place.leaf.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_NOFOLLOW
                                           | O_NOCTTY | O_NONBLOCK | O_CLOEXEC,
                                       0666));
            if (!file.IsOpen() && errno == EEXIST)
                continue;
            if (!file.IsOpen())
                return errno;
            if (::fstat(file.Get(), &opened) != 0)
                return errno;
        }
        leaf_ = place.leaf;
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
        size_ = static_cast<std::uint64_t>(opened.st_size);
        folder_ = place.folder.Release();
        fd_ = file.Release();
        return FileOk;
    }
    return FileChanged;
}

int AppendFile::Append(const void* data, std::size_t count)
{
    if (fd_ < 0)
        return EBADF;
    // The name must still be the file that was opened: a log that was
    // deleted or replaced by another would go on growing where nobody sees.
    struct stat now {};
    if (::fstatat(folder_, leaf_.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_dev != device_
        || now.st_ino != inode_) {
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

int AppendFile::LastByte(int& byte) const
{
    if (fd_ < 0)
        return EBADF;
    const Descriptor reading(::openat(folder_, leaf_.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!reading.IsOpen())
        return errno;
    struct stat info {};
    if (::fstat(reading.Get(), &info) != 0)
        return errno;
    if (info.st_dev != device_ || info.st_ino != inode_)
        return FileChanged;
    if (info.st_size == 0) {
        byte = -1;
        return FileOk;
    }
    unsigned char last = 0;
    const ssize_t got = ::pread(reading.Get(), &last, 1, info.st_size - 1);
    if (got < 0)
        return errno;
    if (got == 0)
        return FileChanged; // cut short meanwhile
    byte = last;
    return FileOk;
}

int AppendFile::Close()
{
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
    leaf_.clear();
    if (fd_ < 0)
        return FileOk;
    const int result = ::close(fd_) == 0 ? FileOk : errno;
    fd_ = -1;
    return result;
}
