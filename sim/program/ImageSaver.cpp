#include "sim/program/ImageSaver.h"

#include "sim/EepromImageFile.h"

ImageSaver::ImageSaver(const sim::EepromImageFile& image, std::FILE* log, std::string shownPath)
    : image_(image), log_(log), shownPath_(std::move(shownPath))
{
}

ImageSaver::~ImageSaver()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ImageSaver::Save(const sim::BoardEeprom& eeprom)
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        next_ = eeprom;
    }
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
}

void ImageSaver::Run()
{
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || next_.has_value(); });
        if (!next_)
            return; // stopped with everything saved
        const sim::BoardEeprom eeprom = *next_;
        next_.reset();
        lock.unlock();
        if (image_.Save(eeprom) != sim::ImageFileResult::Ok)
            std::fprintf(log_, "orvanta-reader-sim: cannot save %s\n", shownPath_.c_str());
        lock.lock();
    }
}
