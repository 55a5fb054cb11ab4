#pragma once

// The EEPROM's image file: the 512 bytes as they stand, nothing else, read
// and saved through the file layer (files/UserFile.h).
//
// A symbolic link of this user's or root's is followed to the file it
// names; that file is read and saved, and the link stays a link (someone
// else's link is refused, naming its owner). A save of this user's own image
// writes a new file of a short, unique name beside it (created exclusively,
// so nothing planted in the folder is followed) and renames it over the
// image, so a crash never leaves half an image; any other image is
// rewritten in place. The image keeps its permission bits (never setuid,
// setgid or sticky); a new one takes the umask's.
//
// An image is read-only when its permission bits let nobody write it
// (chmod a-w), whoever runs the program, root included: such an image is
// never replaced. One that this user may not write counts the same.

#include "files/UserFile.h"
#include "sim/BoardEeprom.h"

#include <string>
#include <string_view>

namespace sim {

enum class ImageFileResult {
    Ok,
    Missing,        // no file there yet (loads leave the EEPROM as it was)
    BadSize,        // not 512 bytes
    NotAFile,       // a directory, device, FIFO or socket
    ReadOnly,       // see above
    NoFolder,       // the folder it would be in does not exist, or is no folder
    FolderReadOnly, // no file can be made in its folder
    LinkLoop,       // symbolic links that never end in a file name
    LinkNotTrusted, // a symbolic link of another user
    Locked,         // another program has the image
    LockUnusable,   // its lock file cannot be made or is no regular file
    IoError,
};

// What a result means, as the end of a sentence that starts with the path:
// "is read-only". Empty for Ok and Missing. facts name a link's owner.
std::string ImageFileProblem(ImageFileResult result, const FileFacts& facts = {});

// Loads a 512-byte image.
ImageFileResult LoadEepromImage(const std::string& path, BoardEeprom& eeprom,
                                FileFacts* facts = nullptr);
// Saves the image (see above); refuses a read-only image or one that is not
// a regular file.
ImageFileResult SaveEepromImage(const std::string& path, const BoardEeprom& eeprom,
                                FileFacts* facts = nullptr);
// Whether a save could be made now: Ok, or why not. Makes (and removes) a
// file in the folder a new image would be made in, to find out.
ImageFileResult CheckImageSavable(const std::string& path, FileFacts* facts = nullptr);

// An image in use: found, checked, locked and loaded at start, saved after
// every write. The lock is an advisory one (flock) on "IMAGE.lock" beside
// the file the image's links end at, held as long as this object lives, so
// a second program on the same image, through whatever link, is refused.
// The lock file is removed when the object ends; one left behind by a
// program that died holds no lock and is used again.
class EepromImageFile {
public:
    EepromImageFile() = default;
    ~EepromImageFile();
    EepromImageFile(const EepromImageFile&) = delete;
    EepromImageFile& operator=(const EepromImageFile&) = delete;

    // Ok, or Missing with the EEPROM erased; anything else refuses the path
    // and leaves nothing locked.
    ImageFileResult Open(const std::string& path, BoardEeprom& eeprom);
    ImageFileResult Save(const BoardEeprom& eeprom) const;
    // What the last refusal of Open means (see ImageFileProblem).
    std::string Problem(ImageFileResult result) const { return ImageFileProblem(result, facts_); }

private:
    ImageFileResult Lock(const std::string& lockPath);
    void Unlock();

    std::string path_;
    std::string lockPath_;
    int lockFd_ = -1;
    FileFacts facts_;
};

} // namespace sim
