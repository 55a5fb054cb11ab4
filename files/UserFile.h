// Files the user names: opened for reading, saved whole, or appended to, one
// way for every reader and writer in the workbench, the simulator and the
// command-line program. Standard C++ and POSIX only.
//
// Reading takes a regular file only (a symbolic link to one is followed). The
// open never blocks, so a FIFO, a device, a socket or a folder is refused at
// once, before a byte is read; a file larger than the reader's cap is refused
// before it is read.
//
// Saving writes a whole new content:
// - a regular file of this user's with one name, in a folder this user may
//   write, is replaced through a new file beside it and a rename, so it is
//   either replaced whole or left as it was; the new file keeps the old one's
//   permission bits (never setuid, setgid or sticky);
// - another regular file (someone else's, or with more names, or in a folder
//   this user may not write) is rewritten in place, keeping owner and inode;
// - a new file takes the permissions the umask gives;
// - a symbolic link is written through to the file it names, and stays a link;
// - a FIFO, device, socket or folder is refused, never replaced.
//
// Every check is made on what is used. The folder a name ends in is opened
// once, one component at a time from the start of the path, and each
// component is looked at there without following it; the file is then
// opened in that folder under its last name without following a link, the
// descriptor's file compared with what was looked at, written and synced
// through that descriptor, and renamed inside that folder. Whatever another
// user puts at the name meanwhile is never used in its place.
//
// Things planted by someone else:
// - a symbolic link at the end of the name (or a link it leads to) is
//   followed only when it belongs to this user or to root, on every writer
//   and on every reader;
// - a symbolic link among the path's folders that stands in a shared
//   folder (world-writable and sticky, as /tmp is) is followed only when it
//   belongs to this user or to that folder's owner (the kernel's
//   protected_symlinks rule, whatever that setting is here);
// - an existing regular file or FIFO in a shared folder is used only when
//   it belongs to this user or to that folder's owner, for reading as for
//   writing (the kernel's protected_regular rule, whatever that setting is).
// Links are followed one step at a time, at most 40 of them.
//
// Writing through a link rewrites the file it names in place; so does a
// save over a file that may not be renamed over. An in-place rewrite
// reserves the new length first, so a full disk or a file-size limit
// usually fails before anything is changed.
//
// Results are integer codes: FileOk (0), or one of the refusals below, or a
// positive errno value from the system. DescribeFileResult gives the sentence
// for the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <sys/types.h>

enum FileResult : int {
    FileOk = 0,
    // Values above 0 are errno values (ENOENT, EACCES, ELOOP, ENAMETOOLONG,
    // ENOSPC, EFBIG, EROFS, ...). The refusals of this layer are below 0:
    FileNotRegular = -1,     // a folder, FIFO, device or socket (see FileKindFound)
    FileTooLarge = -2,       // larger than the reader's cap
    FileLinkNotTrusted = -3, // a symbolic link owned by another user
    FileChanged = -4,        // deleted, replaced or changed since it was opened or checked
    FilePlanted = -5,        // another user's file in a shared folder (owner in FileFacts)
};

// What a path named when a refusal was made, for the message.
enum class FileKind { Missing, Regular, Directory, Fifo, CharDevice, BlockDevice, Socket, Other };

struct FileFacts {
    FileKind kind = FileKind::Missing; // for FileNotRegular: what it is
    std::uint64_t size = 0;            // for FileTooLarge: its size
    std::uint64_t limit = 0;           // for FileTooLarge: the cap
    uid_t linkOwner = 0;               // for FileLinkNotTrusted: who owns the link
    uid_t owner = 0;                   // for FilePlanted: who owns the file
};

// The reason for a result, to follow "Saving the backup failed: " and the
// like, without the file's name: "the file is a FIFO, not a regular file",
// "the file is 1048576 bytes, more than the 65536 bytes such a file can
// hold", "the file is a symbolic link of user 65534 (nobody); only links of
// yours or root's are followed", "the file belongs to user 65534 (nobody),
// in a folder shared with other users; only files of yours or the folder
// owner's are used there", or the system's text ("No such file or
// directory"). Empty for FileOk.
std::string DescribeFileResult(int result, const FileFacts& facts = {});

// FileLinkNotTrusted (with the owner in facts) when naming path follows a
// symbolic link that is not followed (see above), ELOOP when the links do
// not end; otherwise FileOk (also when they end at nothing). Every call
// below makes this check on its way; a caller that must know before it acts
// (a check at start) asks here.
int CheckUserFileLinks(const std::string& path, FileFacts* facts = nullptr);

// Reads the whole of a regular file at path of at most maxBytes bytes.
// bytes is set only on FileOk.
int ReadUserFile(const std::string& path, std::size_t maxBytes, std::string& bytes,
                 FileFacts* facts = nullptr);

// Opens a regular file at path for reading, as ReadUserFile does but of any
// size, for a reader that takes what it needs as it goes; fd is set only on
// FileOk, and the caller closes it.
int OpenUserFile(const std::string& path, int& fd, FileFacts* facts = nullptr);

// Saves bytes as the whole content of path (see above).
int SaveUserFile(const std::string& path, std::string_view bytes, FileFacts* facts = nullptr);

// A file that bytes are appended to as they come (the terminal's log). What
// stands at the name is looked at before anything is opened (a device node
// is never opened) and compared with what was opened; it is opened (or
// created, exclusively) with O_APPEND | O_NOCTTY | O_NONBLOCK. Append
// notices when the file in its folder was deleted or replaced by another
// (FileChanged): the file is closed then and nothing more is written.
class AppendFile {
public:
    AppendFile() = default;
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    // Whatever was open before is closed first.
    int Open(const std::string& path, FileFacts* facts = nullptr);
    // All of bytes, or the error (bytes written before it stay).
    int Append(const void* data, std::size_t count);
    // The result of the close itself.
    int Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The file's size when it was opened (0 for a file just made).
    std::uint64_t SizeAtOpen() const { return size_; }
    // The file's last byte, or -1 when it is empty, read through a
    // descriptor of its own opened in the file's folder and compared with
    // the file appended to (FileChanged when it is another); EACCES for a
    // file this user may write but not read.
    int LastByte(int& byte) const;

private:
    int folder_ = -1;  // the folder the file is in, as opened
    std::string leaf_; // the file's name there
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::uint64_t size_ = 0;
};
