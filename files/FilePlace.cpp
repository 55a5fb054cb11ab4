#include "files/FilePlace.h"

#include <cerrno>
#include <climits>
#include <deque>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace files {

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept
{
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

int Descriptor::Release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int Descriptor::Close()
{
    const int result = fd_ < 0 || ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

namespace {

// As the kernel allows (MAXSYMLINKS).
constexpr int MaxLinks = 40;

// World-writable and sticky, as /tmp is: anyone may put a name there, and
// only its owner (or the folder's) may take it away.
bool Shared(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

bool OwnerTrusted(uid_t owner, const struct stat& folder, bool atTheEnd)
{
    if (owner == ::geteuid())
        return true;
    if (atTheEnd)
        return owner == 0;
    return !Shared(folder) || owner == folder.st_uid;
}

// The names of path, in order; a path that ends in "/" ends in ".", so
// that it names a folder.
void PushNames(const std::string& path, std::deque<std::string>& names)
{
    std::deque<std::string> found;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            found.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    if (!path.empty() && path.back() == '/')
        found.push_back(".");
    names.insert(names.begin(), found.begin(), found.end());
}

int OpenRoot(bool absolute, Descriptor& folder, struct stat& info)
{
    folder = Descriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.IsOpen() || ::fstat(folder.Get(), &info) != 0)
        return errno;
    return FileOk;
}

int ReadLink(int link, std::string& target)
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlinkat(link, "", buffer.data(), buffer.size());
    if (length < 0)
        return errno;
    if (static_cast<std::size_t>(length) >= buffer.size())
        return ENAMETOOLONG;
    if (length == 0)
        return ENOENT;
    target.assign(buffer.data(), static_cast<std::size_t>(length));
    return FileOk;
}

int Refuse(int result, FileFacts* facts, const FileFacts& found)
{
    if (facts)
        *facts = found;
    return result;
}

int NotTrusted(uid_t owner, FileFacts* facts)
{
    FileFacts found;
    found.kind = FileKind::Other;
    found.linkOwner = owner;
    return Refuse(FileLinkNotTrusted, facts, found);
}

int EndsInFolder(FileFacts* facts)
{
    FileFacts found;
    found.kind = FileKind::Directory;
    return Refuse(FileNotRegular, facts, found);
}

} // namespace

int FindPlace(const std::string& path, FilePlace& place, FileFacts* facts)
{
    if (path.empty())
        return ENOENT;
    Descriptor folder;
    struct stat folderInfo {};
    if (const int opened = OpenRoot(path.front() == '/', folder, folderInfo); opened != FileOk)
        return opened;
    std::deque<std::string> names;
    PushNames(path, names);
    int links = 0;
    bool throughLink = false;
    while (!names.empty()) {
        const std::string name = names.front();
        names.pop_front();
        const bool last = names.empty();
        if (name == ".")
            continue;
        Descriptor at(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!at.IsOpen()) {
            if (errno != ENOENT || !last)
                return errno;
            place.folder = std::move(folder);
            place.folderInfo = folderInfo;
            place.leaf = name;
            place.exists = false;
            place.throughLink = throughLink;
            return FileOk;
        }
        struct stat info {};
        if (::fstat(at.Get(), &info) != 0)
            return errno;
        if (S_ISLNK(info.st_mode)) {
            if (++links > MaxLinks)
                return ELOOP;
            if (!OwnerTrusted(info.st_uid, folderInfo, last))
                return NotTrusted(info.st_uid, facts);
            std::string target;
            if (const int read = ReadLink(at.Get(), target); read != FileOk)
                return read;
            if (target.front() == '/') {
                if (const int opened = OpenRoot(true, folder, folderInfo); opened != FileOk)
                    return opened;
            }
            throughLink = throughLink || last;
            PushNames(target, names);
            continue;
        }
        if (last) {
            if (S_ISDIR(info.st_mode))
                return EndsInFolder(facts);
            place.folder = std::move(folder);
            place.folderInfo = folderInfo;
            place.leaf = name;
            place.exists = true;
            place.info = info;
            place.throughLink = throughLink;
            return FileOk;
        }
        if (!S_ISDIR(info.st_mode))
            return ENOTDIR;
        folder = std::move(at);
        folderInfo = info;
    }
    return EndsInFolder(facts); // "/", ".", "a/": a folder
}

int CheckNotPlanted(const FilePlace& place, FileFacts* facts)
{
    if (!place.exists || !Shared(place.folderInfo))
        return FileOk;
    if (!S_ISREG(place.info.st_mode) && !S_ISFIFO(place.info.st_mode))
        return FileOk;
    const uid_t owner = place.info.st_uid;
    if (owner == ::geteuid() || owner == place.folderInfo.st_uid)
        return FileOk;
    FileFacts found;
    found.kind = S_ISREG(place.info.st_mode) ? FileKind::Regular : FileKind::Fifo;
    found.owner = owner;
    return Refuse(FilePlanted, facts, found);
}

} // namespace files
