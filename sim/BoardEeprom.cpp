#include "BoardEeprom.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace sim {

void BoardEeprom::Write(int address, std::uint8_t value)
{
    bytes_[static_cast<std::size_t>(address)] = value;
    ++writeCount_;
}

void BoardEeprom::Fill(std::uint8_t value)
{
    bytes_.fill(value);
    ++writeCount_;
}

ImageFileResult LoadEepromImage(const std::string& path, BoardEeprom& eeprom)
{
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return ec ? ImageFileResult::IoError : ImageFileResult::Missing;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        return ImageFileResult::IoError;
    if (size != BoardEeprom::Size)
        return ImageFileResult::BadSize;
    std::ifstream in(path, std::ios::binary);
    std::array<std::uint8_t, BoardEeprom::Size> image{};
    if (!in.read(reinterpret_cast<char*>(image.data()), image.size()))
        return ImageFileResult::IoError;
    eeprom.SetImage(image);
    return ImageFileResult::Ok;
}

ImageFileResult SaveEepromImage(const std::string& path, const BoardEeprom& eeprom)
{
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return ImageFileResult::IoError;
        const auto& image = eeprom.Image();
        out.write(reinterpret_cast<const char*>(image.data()), image.size());
        out.flush();
        if (!out)
            return ImageFileResult::IoError;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return ImageFileResult::IoError;
    }
    return ImageFileResult::Ok;
}

} // namespace sim
