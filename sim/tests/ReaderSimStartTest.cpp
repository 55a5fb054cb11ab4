// orvanta-reader-sim's command line: --version, and the EEPROM images and
// --ndef-uri cards it refuses before it serves anything.
#include "ProgramVersion.h"
#include "sim/tests/PrivateFolder.h"
#include "sim/tests/ProgramRun.h"
#include "tests/support/ReaderSimProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace sim::test {
namespace {

namespace fs = std::filesystem;

TEST(ReaderSimStart, VersionAndHelpGoToStandardOutput)
{
    const ProgramRun version = RunReaderSim({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("orvanta-reader-sim (") + ProgramVersion::Name + ") "
                               + ProgramVersion::Version + "\n");
    EXPECT_EQ(version.err, "");

    const ProgramRun help = RunReaderSim({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
}

// A board that starts prints its pty path and, its input being empty, ends.
TEST(ReaderSimStart, ANewImageInAWritableFolderIsTaken)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const ProgramRun run = RunReaderSim({"--eeprom", dir / "new.eeprom"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("/dev/", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
}

struct RefusedCase {
    const char* name;
    std::function<std::string(const PrivateFolder&)> make; // returns the --eeprom path
    const char* problem;
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderSimRefusesImage : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ReaderSimRefusesImage, OneLineAndExitStatus2)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    WriteFile(dir / "witness", std::string(512, 'w'));
    const std::string path = GetParam().make(dir);

    const ProgramRun run = RunReaderSim({"--eeprom", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "no pty path: the board never started";
    EXPECT_EQ(run.err, "orvanta-reader-sim: " + path + " " + GetParam().problem + "\n");
    EXPECT_EQ(Contents(dir / "witness"), std::string(512, 'w'));
}

INSTANTIATE_TEST_SUITE_P(
    Images, ReaderSimRefusesImage,
    ::testing::Values(
        // Holds for root too: the mode bits say nobody writes it.
        RefusedCase{"ReadOnly",
                    [](const PrivateFolder& d) {
                        fs::permissions(d / "witness",
                                        fs::perms::owner_read | fs::perms::group_read);
                        return d / "witness";
                    },
                    "is read-only"},
        RefusedCase{"LinkToReadOnly",
                    [](const PrivateFolder& d) {
                        fs::permissions(d / "witness", fs::perms::owner_read);
                        fs::create_symlink("witness", d / "link");
                        return d / "link";
                    },
                    "is read-only"},
        RefusedCase{"Directory", [](const PrivateFolder& d) { return d.Path(); },
                    "is not a regular file"},
        RefusedCase{"Fifo",
                    [](const PrivateFolder& d) {
                        mkfifo((d / "fifo").c_str(), 0600);
                        return d / "fifo";
                    },
                    "is not a regular file"},
        RefusedCase{"FolderMissing", [](const PrivateFolder& d) { return d / "none/board.eeprom"; },
                    "is in a folder that does not exist"},
        RefusedCase{"FolderIsAFile",
                    [](const PrivateFolder& d) { return d / "witness/board.eeprom"; },
                    "is in a folder that does not exist"},
        RefusedCase{"WrongSize",
                    [](const PrivateFolder& d) {
                        WriteFile(d / "short", "abc");
                        return d / "short";
                    },
                    "is not a 512-byte EEPROM image"}),
    [](const auto& info) { return std::string(info.param.name); });

// The name is the user's own, but it is shown with its control characters
// escaped: a line end or an escape sequence in it can neither forge a second
// line nor reach the terminal.
TEST(ReaderSimStart, ARefusedImageIsNamedWithItsControlCharactersEscaped)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string hostile = "x\nFAKE LINE\x1b[31m";
    WriteFile(dir / hostile, "abc");

    const ProgramRun run = RunReaderSim({"--eeprom", dir / hostile});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "orvanta-reader-sim: " + dir.Path() + "/x\\x0AFAKE LINE\\x1B[31m"
                           + " is not a 512-byte EEPROM image\n");
}

struct NdefUriCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
};

void PrintTo(const NdefUriCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderSimRefusesNdefUri : public ::testing::TestWithParam<NdefUriCase> {};

TEST_P(ReaderSimRefusesNdefUri, OneLineAndExitStatus2)
{
    const ProgramRun run = RunReaderSim(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "") << "no pty path: the board never started";
    EXPECT_EQ(run.err, GetParam().err);
}

// 137 bytes after "https://": TLVs of 145 bytes, one more than an NTAG213 holds.
INSTANTIATE_TEST_SUITE_P(
    Cards, ReaderSimRefusesNdefUri,
    ::testing::Values(
        NdefUriCase{"TooLongForAnNtag213",
                    {"--card", "ntag213", "--ndef-uri", "https://" + std::string(137, 'a')},
                    "orvanta-reader-sim: --ndef-uri on --card ntag213: the message takes 145 "
                    "bytes, the data area holds 144\n"},
        NdefUriCase{
            "TooLongForTheSecondCard",
            {"--card", "ntag216", "--card", "ul", "--ndef-uri", "https://" + std::string(41, 'a')},
            "orvanta-reader-sim: --ndef-uri on --card ul: the message takes 49 bytes, "
            "the data area holds 48\n"},
        NdefUriCase{"NoTypeTwoTag",
                    {"--demo", "--card", "1k", "--ndef-uri", "https://a"},
                    "orvanta-reader-sim: --ndef-uri: no --card is a Type 2 tag\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReaderSimStart, ASecondSimulatorOnTheSameImageIsRefused)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = dir / "board.eeprom";
    fs::create_symlink("board.eeprom", dir / "link");
    ReaderSimProcess first;
    ASSERT_TRUE(first.Start({"--eeprom", path}));

    for (const std::string& second : {path, dir / "link"}) {
        const ProgramRun run = RunReaderSim({"--eeprom", second});
        EXPECT_EQ(run.status, 2) << second;
        EXPECT_EQ(run.out, "") << second;
        EXPECT_EQ(run.err,
                  "orvanta-reader-sim: " + second + " is in use by another orvanta-reader-sim\n");
    }
    EXPECT_EQ(first.Stop(), 0);

    const ProgramRun after = RunReaderSim({"--eeprom", path});
    EXPECT_EQ(after.status, 0) << "the lock goes with the first: " << after.err;
}

// A simulator that ends normally takes its lock file with it; one that was
// killed leaves a lock file that holds no lock and refuses nobody.
TEST(ReaderSimStart, TheLockFileGoesWithTheSimulatorAndAStaleOneRefusesNothing)
{
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = dir / "board.eeprom";
    const std::string lock = path + ".lock";

    ReaderSimProcess quitting;
    ASSERT_TRUE(quitting.Start({"--eeprom", path}));
    EXPECT_TRUE(fs::exists(lock)) << "held while it runs";
    EXPECT_EQ(quitting.Stop(), 0);
    EXPECT_FALSE(fs::exists(lock));

    ReaderSimProcess killed;
    ASSERT_TRUE(killed.Start({"--eeprom", path}));
    killed.Kill();
    ASSERT_TRUE(fs::exists(lock)) << "a killed simulator removes nothing";
    const ProgramRun next = RunReaderSim({"--eeprom", path});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_FALSE(fs::exists(lock));
}

// A link of another user, planted where the simulator is started on it
// (a sticky, world-writable folder), is not followed.
TEST(ReaderSimStart, AnotherUsersLinkAsTheImageIsRefusedNamingItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a link of another user (nobody) needs root to make";
    PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    ASSERT_EQ(chmod(dir.Path().c_str(), 01777), 0);
    WriteFile(dir / "victim", "precious");
    const std::string link = dir / "board.eeprom";
    fs::create_symlink("victim", link);
    ASSERT_EQ(lchown(link.c_str(), 65534, 65534), 0);
    const ProgramRun run = RunReaderSim({"--eeprom", link});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("orvanta-reader-sim: " + link + " is a symbolic link of user 65534", 0),
              0u)
        << run.err;
    EXPECT_EQ(Contents(dir / "victim"), "precious");
    EXPECT_FALSE(fs::exists(link + ".lock"));
    EXPECT_FALSE(fs::exists(dir / "victim.lock"));
}

} // namespace
} // namespace sim::test
