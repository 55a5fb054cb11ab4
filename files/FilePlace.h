// Where a name the user gave leads, found without following anything that
// is not to be followed: the folder it ends in, opened, the last name in it,
// and what stands at that name, looked at but not opened (an O_PATH
// descriptor: no device acts on it, no FIFO blocks). The readers and
// writers of UserFile.cpp then open, create or rename only inside that
// folder, without following a link, and compare what they opened with what
// was looked at here.
#pragma once

#include "files/UserFile.h"

#include <string>
#include <sys/stat.h>

namespace files {

// A file descriptor that is closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    int Release();
    // 0, or the errno value of a failed close (a write that was lost).
    int Close();

private:
    int fd_;
};

struct FilePlace {
    Descriptor folder; // the folder the name ends in (O_PATH)
    struct stat folderInfo {};
    std::string leaf;         // the last name, in that folder
    bool exists = false;      // whether anything stands at it
    struct stat info {};      // what stands there (no link), when something does
    bool throughLink = false; // whether a link at the end of the name was followed
};

// FileOk with place filled in, or: FileLinkNotTrusted (the owner in facts)
// for a link that is not followed, FileNotRegular for a name that ends in a
// folder, ELOOP past 40 links, or the system's error on the way (ENOENT
// for a missing folder, ENOTDIR, EACCES, ENAMETOOLONG, ...).
int FindPlace(const std::string& path, FilePlace& place, FileFacts* facts);

// FilePlanted (the owner in facts) when what stands at place is a regular
// file or a FIFO of another user in a shared folder, as above; else FileOk.
int CheckNotPlanted(const FilePlace& place, FileFacts* facts);

// Whether two stats are of the same file.
bool SameFile(const struct stat& a, const struct stat& b);

} // namespace files
