#include "sim/EepromImageFile.h"
#include "sim/tests/BoardTestSupport.h"
#include "sim/tests/PrivateFolder.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace sim::test {
namespace {

namespace fs = std::filesystem;

// An EEPROM with a known byte at every address.
BoardEeprom Numbered(int offset)
{
    BoardEeprom eeprom;
    for (int a = 0; a < BoardEeprom::Size; ++a)
        eeprom.Write(a, static_cast<std::uint8_t>(a * 7 + offset));
    return eeprom;
}

std::string ImageBytes(const BoardEeprom& eeprom)
{
    return {eeprom.Image().begin(), eeprom.Image().end()};
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class EepromImage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.Made()); }

    PrivateFolder dir_;
    const std::string path_ = dir_ / "board.eeprom";
};

TEST_F(EepromImage, RoundTripKeepsEveryByteAndLeavesNoOtherFile)
{
    const BoardEeprom written = Numbered(3);
    ASSERT_EQ(SaveEepromImage(path_, written), ImageFileResult::Ok);
    ASSERT_EQ(SaveEepromImage(path_, written), ImageFileResult::Ok) << "over an existing image";
    EXPECT_EQ(fs::file_size(path_), 512u);
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"board.eeprom"});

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
        WriteFile(path_, std::string(size, '\0'));
        BoardEeprom eeprom;
        EXPECT_EQ(LoadEepromImage(path_, eeprom), ImageFileResult::BadSize) << size;
        EXPECT_EQ(eeprom.Read(100), 0xFF) << size;
    }
}

TEST_F(EepromImage, SaveIntoMissingDirectoryFails)
{
    EXPECT_NE(SaveEepromImage(dir_ / "no/such/file", BoardEeprom{}), ImageFileResult::Ok);
    EXPECT_FALSE(fs::exists(dir_ / "no"));
}

// A link planted where the image used to be written first: whatever it
// points at stays as it was.
TEST_F(EepromImage, PlantedLinkNextToTheImageIsNotFollowed)
{
    WriteFile(dir_ / "victim", "precious");
    fs::create_symlink("victim", path_ + ".tmp");
    ASSERT_EQ(SaveEepromImage(path_, Numbered(1)), ImageFileResult::Ok);
    EXPECT_EQ(Contents(dir_ / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(path_ + ".tmp"));
    EXPECT_EQ(Contents(path_), ImageBytes(Numbered(1)));
}

struct LinkCase {
    const char* name;
    // Makes the links in the folder; returns the path to save to and the
    // file that must receive the image.
    std::function<std::pair<std::string, std::string>(const PrivateFolder&)> make;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class EepromImageLinks : public ::testing::TestWithParam<LinkCase> {};

TEST_P(EepromImageLinks, SaveWritesTheTargetAndKeepsTheLink)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    fs::create_directory(dir / "real");
    WriteFile(dir / "real/board.eeprom", ImageBytes(Numbered(5)));
    const auto [path, target] = GetParam().make(dir);
    const auto linkText = fs::read_symlink(path);

    ASSERT_EQ(SaveEepromImage(path, Numbered(9)), ImageFileResult::Ok);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), linkText);
    EXPECT_EQ(Contents(target), ImageBytes(Numbered(9)));
    BoardEeprom loaded;
    ASSERT_EQ(LoadEepromImage(path, loaded), ImageFileResult::Ok);
    EXPECT_EQ(loaded.Image(), Numbered(9).Image());
    for (const std::string& name : Names(dir / "real"))
        EXPECT_NE(name.front(), '.') << "a temporary file left: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Links, EepromImageLinks,
    ::testing::Values(LinkCase{"Relative",
                               [](const PrivateFolder& d) {
                                   fs::create_symlink("real/board.eeprom", d / "link");
                                   return std::pair{d / "link", d / "real/board.eeprom"};
                               }},
                      LinkCase{"Absolute",
                               [](const PrivateFolder& d) {
                                   fs::create_symlink(d / "real/board.eeprom", d / "link");
                                   return std::pair{d / "link", d / "real/board.eeprom"};
                               }},
                      LinkCase{"ChainRelativeToEachLink",
                               [](const PrivateFolder& d) {
                                   fs::create_symlink("board.eeprom", d / "real/inner");
                                   fs::create_symlink("real/inner", d / "link");
                                   return std::pair{d / "link", d / "real/board.eeprom"};
                               }},
                      LinkCase{"DanglingMakesItsTarget",
                               [](const PrivateFolder& d) {
                                   fs::create_symlink("real/new.eeprom", d / "link");
                                   return std::pair{d / "link", d / "real/new.eeprom"};
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EepromImage, SaveKeepsThePermissionBits)
{
    WriteFile(path_, ImageBytes(Numbered(2)));
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_EQ(SaveEepromImage(path_, Numbered(4)), ImageFileResult::Ok);
    EXPECT_EQ(fs::status(path_).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// No write bit for anyone: not replaced, whoever saves (root too).
TEST_F(EepromImage, ReadOnlyImageIsNeverReplaced)
{
    WriteFile(path_, ImageBytes(Numbered(2)));
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(SaveEepromImage(path_, Numbered(8)), ImageFileResult::ReadOnly);
    EXPECT_EQ(Contents(path_), ImageBytes(Numbered(2)));
    EXPECT_EQ(Names(dir_.Path()), std::vector<std::string>{"board.eeprom"});
}

struct SavableCase {
    const char* name;
    std::function<std::string(const PrivateFolder&)> make; // returns the path
    ImageFileResult expected;
};

void PrintTo(const SavableCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageSavable : public ::testing::TestWithParam<SavableCase> {};

TEST_P(ImageSavable, CheckedBeforeUse)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = GetParam().make(dir);
    const auto before = Names(dir.Path());
    EXPECT_EQ(CheckImageSavable(path), GetParam().expected);
    EXPECT_EQ(Names(dir.Path()), before) << "the probe file is gone";
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ImageSavable,
    ::testing::Values(SavableCase{"NewFile", [](const PrivateFolder& d) { return d / "new"; },
                                  ImageFileResult::Ok},
                      SavableCase{"ExistingFile",
                                  [](const PrivateFolder& d) {
                                      WriteFile(d / "image", std::string(512, '\0'));
                                      return d / "image";
                                  },
                                  ImageFileResult::Ok},
                      SavableCase{"FileWithoutWriteBits",
                                  [](const PrivateFolder& d) {
                                      WriteFile(d / "image", std::string(512, '\0'));
                                      fs::permissions(d / "image", fs::perms::owner_read);
                                      return d / "image";
                                  },
                                  ImageFileResult::ReadOnly},
                      SavableCase{"LinkToAFileWithoutWriteBits",
                                  [](const PrivateFolder& d) {
                                      WriteFile(d / "image", std::string(512, '\0'));
                                      fs::permissions(d / "image", fs::perms::owner_read);
                                      fs::create_symlink("image", d / "link");
                                      return d / "link";
                                  },
                                  ImageFileResult::ReadOnly},
                      SavableCase{"Directory", [](const PrivateFolder& d) { return d.Path(); },
                                  ImageFileResult::NotAFile},
                      SavableCase{"Fifo",
                                  [](const PrivateFolder& d) {
                                      mkfifo((d / "fifo").c_str(), 0600);
                                      return d / "fifo";
                                  },
                                  ImageFileResult::NotAFile},
                      SavableCase{"FolderMissing",
                                  [](const PrivateFolder& d) { return d / "none/image"; },
                                  ImageFileResult::NoFolder},
                      SavableCase{"FolderIsAFile",
                                  [](const PrivateFolder& d) {
                                      WriteFile(d / "file", "x");
                                      return d / "file/image";
                                  },
                                  ImageFileResult::NoFolder},
                      SavableCase{"LinkLoop",
                                  [](const PrivateFolder& d) {
                                      fs::create_symlink("b", d / "a");
                                      fs::create_symlink("a", d / "b");
                                      return d / "a";
                                  },
                                  ImageFileResult::LinkLoop}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EepromImage, OpenLoadsAndLocksAgainstASecondUser)
{
    WriteFile(path_, ImageBytes(Numbered(6)));
    fs::create_symlink("board.eeprom", dir_ / "link");
    {
        EepromImageFile first;
        BoardEeprom eeprom;
        ASSERT_EQ(first.Open(path_, eeprom), ImageFileResult::Ok);
        EXPECT_EQ(eeprom.Image(), Numbered(6).Image());

        EepromImageFile second;
        BoardEeprom other;
        EXPECT_EQ(second.Open(path_, other), ImageFileResult::Locked);
        EXPECT_EQ(second.Open(dir_ / "link", other), ImageFileResult::Locked) << "through a link";
        EXPECT_EQ(other.Image(), BoardEeprom{}.Image()) << "nothing loaded";

        ASSERT_EQ(first.Save(Numbered(7)), ImageFileResult::Ok);
        EXPECT_EQ(second.Open(path_, other), ImageFileResult::Locked) << "after a save too";
    }
    EepromImageFile again;
    BoardEeprom eeprom;
    ASSERT_EQ(again.Open(dir_ / "link", eeprom), ImageFileResult::Ok) << "released";
    EXPECT_EQ(eeprom.Image(), Numbered(7).Image());
}

TEST_F(EepromImage, OpenOfAMissingImageLocksAndSavesItLater)
{
    EepromImageFile image;
    BoardEeprom eeprom;
    ASSERT_EQ(image.Open(path_, eeprom), ImageFileResult::Missing);
    EXPECT_EQ(eeprom.Image(), BoardEeprom{}.Image());
    EXPECT_FALSE(fs::exists(path_));
    EepromImageFile second;
    EXPECT_EQ(second.Open(path_, eeprom), ImageFileResult::Locked);
    ASSERT_EQ(image.Save(Numbered(1)), ImageFileResult::Ok);
    EXPECT_EQ(Contents(path_), ImageBytes(Numbered(1)));
}

TEST_F(EepromImage, PlantedLinkAsTheLockFileIsRefusedAndNotFollowed)
{
    WriteFile(dir_ / "victim", "precious");
    fs::create_symlink("victim", path_ + ".lock");
    EepromImageFile image;
    BoardEeprom eeprom;
    EXPECT_EQ(image.Open(path_, eeprom), ImageFileResult::LockUnusable);
    EXPECT_EQ(Contents(dir_ / "victim"), "precious");
}

} // namespace
} // namespace sim::test
