#include "sim/SimConsole.h"
#include "sim/tests/BoardTestSupport.h"

#include <ostream>
#include <vector>

namespace sim::test {
namespace {

struct CommandCase {
    const char* name;
    std::vector<std::string_view> before;
    std::string_view command;
    std::vector<std::string> reply;
};

class ConsoleCommands : public ::testing::TestWithParam<CommandCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(ConsoleCommands, Reply)
{
    ReaderBoard board;
    SimConsole console(board);
    for (std::string_view line : GetParam().before)
        ASSERT_EQ(console.Execute(line).lines.back(), "ok") << line;
    EXPECT_EQ(console.Execute(GetParam().command).lines, GetParam().reply);
}

using Lines = std::vector<std::string>;

INSTANTIATE_TEST_SUITE_P(
    Field, ConsoleCommands,
    ::testing::Values(
        CommandCase{
            "PlaceDefaultUltralight", {}, "place ul", {"placed ul 04 11 22 33 44 55 66", "ok"}},
        CommandCase{
            "PlaceNextDefault", {"place ul"}, "place ul", {"placed ul 04 11 22 33 44 55 67", "ok"}},
        CommandCase{
            "PlaceWithSpacedUid", {}, "place 1k 01 02 03 04", {"placed 1k 01 02 03 04", "ok"}},
        CommandCase{"PlaceCustom",
                    {},
                    "place custom 0400 09 0A0B0C0D",
                    {"placed custom 0A 0B 0C 0D", "ok"}},
        CommandCase{
            "PlaceUnknownKind",
            {},
            "place 2k",
            {"error: unknown card kind '2k' (ul, 1k, 4k, desfire, custom, ntag213, ntag215, "
             "ntag216, ulev1-20, ulev1-41, ulc)"}},
        CommandCase{"PlaceWrongUidSize",
                    {},
                    "place 4k 01 02 03",
                    {"error: a Mifare Classic 4K UID has 4 bytes"}},
        // Tags of other makers than 04 (ISO/IEC 7816-6: 05 Infineon, 07 Texas
        // Instruments) are Ultralight-compatible too.
        CommandCase{"PlaceUltralightOfAnotherMaker",
                    {},
                    "place ul 05 11 22 33 44 55 66",
                    {"placed ul 05 11 22 33 44 55 66", "ok"}},
        CommandCase{"PlaceDuplicate",
                    {"place 1k 01020304"},
                    "place 1k 01020304",
                    {"error: a card with UID 01 02 03 04 is already in the field"}},
        CommandCase{"List",
                    {"place desfire", "place 1k"},
                    "list",
                    {"desfire 04 21 32 43 54 65 76 ATQA 44 03 SAK 20 IDLE",
                     "1k 1A 2B 3C 4D ATQA 04 00 SAK 08 IDLE", "ok"}},
        CommandCase{"RemoveOne",
                    {"place 1k", "place ul", "remove 1A2B3C4D"},
                    "list",
                    {"ul 04 11 22 33 44 55 66 ATQA 44 00 SAK 00 IDLE", "ok"}},
        CommandCase{"RemoveAll", {"place 1k", "place ul", "remove all"}, "list", {"ok"}},
        CommandCase{"RemoveMissing",
                    {},
                    "remove 01 02 03 04",
                    {"error: no card with UID 01 02 03 04 in the field"}},
        CommandCase{
            "PagesOfAnUltralight", {"place ul"}, "pages 04112233445566 4 48 65 6C 6C 6F", {"ok"}},
        CommandCase{"PagesPastTheLastPage",
                    {"place ul"},
                    "pages 04112233445566 15 0102030405",
                    {"error: the pages must lie within 0 to 15"}},
        CommandCase{"PagesOfACardWithoutPages",
                    {"place 1k"},
                    "pages 1A2B3C4D 4 01",
                    {"error: no Ultralight with UID 1A 2B 3C 4D in the field"}},
        CommandCase{"PagesWithoutData",
                    {"place ul"},
                    "pages 04112233445566 4",
                    {"error: pages UID PAGE HEX, e.g. pages 04112233445566 4 48 65 6C 6C 6F"}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Board, ConsoleCommands,
    ::testing::Values(
        CommandCase{"LcdStandby",
                    {},
                    "lcd",
                    {"line 1 [  Orvanta RFID  ]", "line 2 [    Standby     ]", "output off",
                     "mode standby", "ok"}},
        CommandCase{"StreamNeedsPositiveNumbers",
                    {},
                    "stream 0 1",
                    {"error: stream RATE SECONDS, both above 0"}},
        CommandCase{"StreamRateNotANumber",
                    {},
                    "stream nan 1",
                    {"error: stream RATE SECONDS, both above 0"}},
        CommandCase{"StreamSecondsNotANumber",
                    {},
                    "stream 1 -nan",
                    {"error: stream RATE SECONDS, both above 0"}},
        CommandCase{"StreamRateOfTwentyDigits",
                    {},
                    "stream 99999999999999999999 1",
                    {"error: stream RATE is at most 100000000 bytes a second"}},
        CommandCase{"StreamRateOfATerabyte",
                    {},
                    "stream 1e12 1",
                    {"error: stream RATE is at most 100000000 bytes a second"}},
        CommandCase{"StreamRateJustAboveTheBound",
                    {},
                    "stream 100000000.5 1",
                    {"error: stream RATE is at most 100000000 bytes a second"}},
        CommandCase{"StreamRateAtTheBound", {}, "stream 100000000 0.001", {"ok"}},
        CommandCase{
            "StreamForever", {}, "stream 1 inf", {"error: stream SECONDS is at most 1000000"}},
        CommandCase{"StreamSecondsAboveTheBound",
                    {},
                    "stream 1 1000001",
                    {"error: stream SECONDS is at most 1000000"}},
        CommandCase{"StreamSecondsAtTheBound", {}, "stream 0.5 1000000", {"ok"}},
        CommandCase{"SendNeedsHex", {}, "send hello", {"error: send HEX, e.g. send 48 69 0D 0A"}},
        CommandCase{"TextBadEscape", {}, "text a\\q", {"error: bad escape in the text"}},
        CommandCase{"Unknown", {}, "jump", {"error: unknown command 'jump' (try help)"}},
        CommandCase{"EmptyLine", {}, "   ", {"ok"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The help text and the dispatch come from one table: every command help
// names is one the console runs, and help ends with its own "ok".
TEST(Console, EveryCommandInTheHelpIsRun)
{
    ReaderBoard board;
    SimConsole console(board);
    const Lines help = console.Execute("help").lines;
    ASSERT_EQ(help.back(), "ok");
    EXPECT_EQ(Lines(help.begin(), help.end() - 1), SimConsole::HelpLines());

    for (const std::string& line : SimConsole::HelpLines()) {
        ASSERT_GT(line.size(), 30u) << line;
        EXPECT_NE(line[30], ' ') << "description starts in column 30: " << line;
        const std::string name = line.substr(0, line.find(' '));
        if (name.empty())
            continue; // a description going on from the line above
        const Lines reply = console.Execute(name).lines;
        EXPECT_EQ(reply.back().find("error: unknown command"), std::string::npos) << name;
    }
}

TEST(Console, PagesLandInTheCardsMemoryPaddedWithZeros)
{
    ReaderBoard board;
    SimConsole console(board);
    ASSERT_EQ(console.Execute("place ul").lines.back(), "ok");
    ASSERT_EQ(console.Execute("pages 04112233445566 14 48 65 6C 6C 6F").lines.back(), "ok");
    const UltralightMemory* memory = board.Field().front()->Ultralight();
    using Page = std::array<std::uint8_t, 4>;
    EXPECT_EQ(memory->Page(14), (Page{0x48, 0x65, 0x6C, 0x6C}));
    EXPECT_EQ(memory->Page(15), (Page{0x6F, 0x00, 0x00, 0x00}));
    EXPECT_EQ(memory->Page(13), (Page{0x00, 0x00, 0x00, 0x00}));
}

TEST(Console, SendAndTextQueueBytesUnasked)
{
    ReaderBoard board;
    SimConsole console(board);
    console.Execute("send 48 69 0d 0a");
    console.Execute("text A\\tB\\\\\\x7E\\r\\n");
    const Bytes out = board.TakeOutput();
    EXPECT_EQ(std::string(out.begin(), out.end()), "Hi\r\nA\tB\\~\r\n");
}

TEST(Console, StreamAndQuitAreLeftToTheHost)
{
    ReaderBoard board;
    SimConsole console(board);
    const ConsoleReply stream = console.Execute("stream 11520 2.5");
    ASSERT_TRUE(stream.stream.has_value());
    EXPECT_DOUBLE_EQ(stream.stream->bytesPerSecond, 11520);
    EXPECT_DOUBLE_EQ(stream.stream->seconds, 2.5);
    EXPECT_FALSE(stream.quit);
    EXPECT_TRUE(console.Execute("quit").quit);
}

TEST(Console, EepromDumpShowsAllBytes)
{
    ReaderBoard board;
    board.Eeprom().Write(0x1B7, 0x5A);
    SimConsole console(board);
    const Lines lines = console.Execute("eeprom").lines;
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], "000: FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF");
    EXPECT_EQ(lines[27], "1B0: FF FF FF FF FF FF FF 5A FF FF FF FF FF FF FF FF");
}

TEST(Console, LcdShowsAuthorisedCardAndOutput)
{
    ReaderBoard board;
    SimConsole console(board);
    console.Execute("place 1k");
    for (int i = 0; i < 4; ++i)
        board.Eeprom().Write(264 + i, Hex("1A 2B 3C 4D")[static_cast<std::size_t>(i)]);
    board.Receive(Hex("A5 F3 00"));
    EXPECT_EQ(console.Execute("lcd").lines,
              (Lines{"line 1 [ Access granted ]", "line 2 [   Door open    ]", "output on",
                     "mode access control", "ok"}));
}

struct FlagCase {
    std::string_view flag;
    bool valid;
    std::string_view uid;
};

class CardFlags : public ::testing::TestWithParam<FlagCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const FlagCase& c, std::ostream* os)
{
    *os << c.flag;
}

TEST_P(CardFlags, Parse)
{
    ReaderBoard board;
    std::string problem;
    const auto profile = ParseCardFlag(GetParam().flag, board, problem);
    EXPECT_EQ(profile.has_value(), GetParam().valid) << problem;
    if (profile)
        EXPECT_EQ(SpacedHex(profile->uid), GetParam().uid);
    else
        EXPECT_FALSE(problem.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Flags, CardFlags,
    ::testing::Values(FlagCase{"ul", true, "04 11 22 33 44 55 66"},
                      FlagCase{"4k:DEADBEEF", true, "DE AD BE EF"},
                      FlagCase{"desfire:04AABBCCDDEEFF", true, "04 AA BB CC DD EE FF"},
                      FlagCase{"custom:4400:00:0401020304050F", true, "04 01 02 03 04 05 0F"},
                      FlagCase{"custom:4400:00", false, ""},
                      FlagCase{"custom:44:00:01020304", false, ""},
                      FlagCase{"1k:0102030", false, ""}, FlagCase{"1k:01:02", false, ""},
                      FlagCase{"ultralight", false, ""}));

TEST(StreamPattern, LinesOf64BytesWithTheirNumber)
{
    std::string first;
    std::string line12;
    for (std::uint64_t i = 0; i < 64; ++i) {
        first.push_back(static_cast<char>(StreamPatternByte(i)));
        line12.push_back(static_cast<char>(StreamPatternByte(12 * 64 + i)));
    }
    EXPECT_EQ(first, "00000000 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0\r\n");
    EXPECT_EQ(line12.substr(0, 9), "00000012 ");
    EXPECT_EQ(line12.substr(9), first.substr(9));
}

} // namespace
} // namespace sim::test
