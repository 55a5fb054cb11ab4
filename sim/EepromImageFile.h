#pragma once

// The EEPROM's image file: the 512 bytes as they stand, nothing else.
//
// A symbolic link is followed to the file it names; that file is read and
// saved, and the link stays a link. A save writes a file of a new, unique
// name next to the image (created exclusively, so nothing planted in the
// folder is followed) and renames it over the image, so a crash never leaves
// half an image; the image keeps its permission bits.
//
// An image is read-only when its permission bits let nobody write it
// (chmod a-w), whoever runs the program, root included: such an image is
// never replaced. One that this user may not write counts the same.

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
    Locked,         // another program has the image
    LockUnusable,   // its lock file cannot be made or is no regular file
    IoError,
};

// What a result means, as the end of a sentence that starts with the path:
// "is read-only". Empty for Ok and Missing.
std::string_view ImageFileProblem(ImageFileResult result);

// The file a path names once symbolic links are followed (the path itself
// when it is no link; the name a dangling link points at); empty when the
// links loop.
std::string ImageTarget(const std::string& path);

// Loads a 512-byte image.
ImageFileResult LoadEepromImage(const std::string& path, BoardEeprom& eeprom);
// Saves the image (see above); refuses a read-only image or one that is not
// a regular file.
ImageFileResult SaveEepromImage(const std::string& path, const BoardEeprom& eeprom);
// Whether a save could be made now: Ok, or why not. Makes (and removes) a
// file in the folder to find out.
ImageFileResult CheckImageSavable(const std::string& path);

// An image in use: found, checked, locked and loaded at start, saved after
// every write. The lock is an advisory one (flock) on "TARGET.lock" next to
// the image's target, held as long as this object lives, so a second program
// on the same image, through whatever link, is refused. The lock file stays.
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

private:
    ImageFileResult Lock();

    std::string target_;
    int lockFd_ = -1;
};

} // namespace sim
