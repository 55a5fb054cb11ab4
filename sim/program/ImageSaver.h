#pragma once

#include "sim/BoardEeprom.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace sim {
class EepromImageFile;
}

// Saves the EEPROM image beside the board's loop rather than in it: a save
// writes the file whole and waits for the disk, which on a busy machine can
// take longer than the PC waits for an answer. Each Save hands over the
// image as it is now; what is saved is always the newest image handed over,
// so writes that come during a save are saved together by the next one. The
// file on disk is always a whole image. The destructor waits for the last
// save.
class ImageSaver {
public:
    // image stays open as long as this object lives; failures are told on
    // log, naming shownPath.
    ImageSaver(const sim::EepromImageFile& image, std::FILE* log, std::string shownPath);
    ~ImageSaver();
    ImageSaver(const ImageSaver&) = delete;
    ImageSaver& operator=(const ImageSaver&) = delete;

    void Save(const sim::BoardEeprom& eeprom);

private:
    void Run();

    const sim::EepromImageFile& image_;
    std::FILE* log_;
    std::string shownPath_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<sim::BoardEeprom> next_;
    bool stop_ = false;
    std::thread thread_;
};
