// The simulator's EEPROM image saved beside its board loop: what is on disk
// once the saver ends, and a save that fails.
#include "sim/program/ImageSaver.h"
#include "sim/EepromImageFile.h"
#include "sim/tests/PrivateFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace sim::test {
namespace {

// Saves handed over faster than the disk takes them: the ones that come
// during a save are saved together, and when the saver ends the file is the
// last image handed over, whole.
TEST(ImageSaver, TheLastImageHandedOverIsOnDiskWhenTheSaverEnds)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = dir / "board.eeprom";
    EepromImageFile image;
    BoardEeprom eeprom;
    ASSERT_EQ(image.Open(path, eeprom), ImageFileResult::Missing);
    {
        ImageSaver saver(image, stderr, path);
        for (int i = 0; i < 300; ++i) {
            eeprom.Write(i % BoardEeprom::Size, static_cast<std::uint8_t>(i * 37 + 1));
            saver.Save(eeprom);
        }
        // Changed after the last hand-over: not saved.
        eeprom.Write(0, 0x5A);
    }
    BoardEeprom loaded;
    ASSERT_EQ(LoadEepromImage(path, loaded), ImageFileResult::Ok);
    EXPECT_EQ(std::filesystem::file_size(path), 512u);
    for (int a = 0; a < BoardEeprom::Size; ++a) {
        const std::uint8_t expected =
            a < 300 ? static_cast<std::uint8_t>(a * 37 + 1) : BoardEeprom::Erased;
        ASSERT_EQ(loaded.Read(a), expected) << "address " << a;
    }
}

TEST(ImageSaver, AFailedSaveIsToldOnTheLog)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::filesystem::path folder = std::filesystem::path(dir.Path()) / "images";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::string path = (folder / "board.eeprom").string();
    EepromImageFile image;
    BoardEeprom eeprom;
    ASSERT_EQ(image.Open(path, eeprom), ImageFileResult::Missing);
    // The folder goes while the image is in use: no save can land.
    std::filesystem::remove_all(folder);

    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* log = open_memstream(&text, &size);
    ASSERT_NE(log, nullptr);
    {
        ImageSaver saver(image, log, "the-image");
        eeprom.Write(1, 2);
        saver.Save(eeprom);
    }
    std::fclose(log);
    const std::string told(text, size);
    std::free(text);
    EXPECT_EQ(told, "orvanta-reader-sim: cannot save the-image\n");
}

} // namespace
} // namespace sim::test
