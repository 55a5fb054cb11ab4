#include "EepromImageFile.h"
#include "BoardTestSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace sim::test {
namespace {

class EepromImage : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path()
               / ("orvanta-eeprom-" + std::to_string(getpid()) + "-"
                  + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "board.eeprom").string();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
    std::string path_;
};

TEST_F(EepromImage, RoundTripKeepsEveryByte)
{
    BoardEeprom written;
    for (int a = 0; a < BoardEeprom::Size; ++a)
        written.Write(a, static_cast<std::uint8_t>(a * 7 + 3));
    ASSERT_EQ(SaveEepromImage(path_, written), ImageFileResult::Ok);
    EXPECT_EQ(std::filesystem::file_size(path_), 512u);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".tmp"));

    BoardEeprom read;
    ASSERT_EQ(LoadEepromImage(path_, read), ImageFileResult::Ok);
    EXPECT_EQ(read.Image(), written.Image());
}

TEST_F(EepromImage, BoardServesLoadedImage)
{
    BoardEeprom image;
    image.Write(0x1B7, 0x42);
    ASSERT_EQ(SaveEepromImage(path_, image), ImageFileResult::Ok);
    BoardEeprom loaded;
    ASSERT_EQ(LoadEepromImage(path_, loaded), ImageFileResult::Ok);
    ReaderBoard board(loaded);
    EXPECT_EQ(Exchange(board, "A5 F6 02 01 B7"), "A5 00 01 42");
    EXPECT_EQ(Exchange(board, "A5 F6 02 00 00"), "A5 00 01 FF");
}

TEST_F(EepromImage, MissingFileLeavesEepromErased)
{
    BoardEeprom eeprom;
    EXPECT_EQ(LoadEepromImage(path_, eeprom), ImageFileResult::Missing);
    EXPECT_EQ(eeprom.Image(), BoardEeprom{}.Image());
    EXPECT_EQ(eeprom.Read(0), 0xFF);
}

TEST_F(EepromImage, WrongSizeRefusedAndEepromUntouched)
{
    for (std::size_t size : {0u, 511u, 513u}) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << std::string(size, '\0');
        BoardEeprom eeprom;
        EXPECT_EQ(LoadEepromImage(path_, eeprom), ImageFileResult::BadSize) << size;
        EXPECT_EQ(eeprom.Read(100), 0xFF) << size;
    }
}

TEST_F(EepromImage, SaveIntoMissingDirectoryFails)
{
    EXPECT_EQ(SaveEepromImage((dir_ / "no" / "such" / "file").string(), BoardEeprom{}),
              ImageFileResult::IoError);
}

} // namespace
} // namespace sim::test
