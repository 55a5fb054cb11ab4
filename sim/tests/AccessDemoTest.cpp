#include "sim/AccessDemo.h"
#include "sim/tests/BoardTestSupport.h"

#include <ostream>
#include <vector>

namespace sim::test {
namespace {

void WriteBytes(BoardEeprom& eeprom, int address, const Bytes& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i)
        eeprom.Write(address + static_cast<int>(i), bytes[i]);
}

void WriteText(BoardEeprom& eeprom, int address, std::string_view text)
{
    WriteBytes(eeprom, address, Bytes(text.begin(), text.end()));
}

struct DemoCase {
    const char* name;
    std::vector<CardProfile> field;
    std::vector<std::pair<int, std::string_view>> slots; // slot index 0..9, hex
    DisplayLines expected;
    bool output;
};

class AccessControlDemo : public ::testing::TestWithParam<DemoCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const DemoCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(AccessControlDemo, DisplayAndOutput)
{
    const DemoCase& c = GetParam();
    ReaderBoard board;
    for (const auto& [slot, hex] : c.slots)
        WriteBytes(board.Eeprom(), ConfigImage::UidList + 8 * slot, Hex(hex));
    for (const CardProfile& card : c.field)
        board.PlaceCard(card);
    EXPECT_EQ(Exchange(board, "A5 F3 00"), "A5 00 00");
    EXPECT_EQ(board.Display(), c.expected);
    EXPECT_EQ(board.OutputActive(), c.output);
}

const DisplayLines Polling = DefaultLines(AccessSituation::Polling);
const DisplayLines Granted = DefaultLines(AccessSituation::Authorised);
const DisplayLines Denied = DefaultLines(AccessSituation::Unauthorised);

INSTANTIATE_TEST_SUITE_P(
    UidList, AccessControlDemo,
    ::testing::Values(
        DemoCase{"NoCardShowsPolling", {}, {{0, "1A 2B 3C 4D"}}, Polling, false},
        DemoCase{"FourByteUidListed", {Classic1K}, {{3, "1A 2B 3C 4D FF FF FF FF"}}, Granted, true},
        DemoCase{"FourByteUidNotListed", {Classic1K}, {{0, "1A 2B 3C 4E"}}, Denied, false},
        DemoCase{"EmptySlotIgnoresItsBytes", {Classic1K}, {{0, "FF 2B 3C 4D"}}, Denied, false},
        DemoCase{"SevenByteUidAsActivationGivesIt",
                 {Ultralight},
                 {{9, "04 11 22 33 44 55 66"}},
                 Granted,
                 true},
        DemoCase{"SevenByteUidInCascadeForm",
                 {Ultralight},
                 {{0, "88 04 11 22 33 44 55 66"}},
                 Granted,
                 true},
        DemoCase{"CascadeFormMustMatchAllSeven",
                 {Ultralight},
                 {{0, "88 04 11 22 33 44 55 67"}},
                 Denied,
                 false},
        DemoCase{"CascadeFormNeverMatchesFourBytes",
                 {Classic1K},
                 {{0, "88 1A 2B 3C 4D 00 00 00"}},
                 Denied,
                 false},
        DemoCase{"JudgesTheCardTheAnticollisionPicks",
                 {Ultralight, Classic1K},
                 {{0, "04 11 22 33 44 55 66"}},
                 Denied,
                 false},
        DemoCase{"JudgesTheCardTheAnticollisionPicksListed",
                 {Ultralight, Classic1K},
                 {{0, "1A 2B 3C 4D"}},
                 Granted,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccessControlDemoText, UserTextPerLineDefaultWhereFirstByteIsFF)
{
    ReaderBoard board;
    WriteText(board.Eeprom(), ConfigImage::CardPollingLine1, "Welcome         ");
    WriteText(board.Eeprom(), ConfigImage::AuthorizedLine2, "Come in, please!");
    WriteText(board.Eeprom(), ConfigImage::UnauthorizedLine1, "Go away         ");
    WriteText(board.Eeprom(), ConfigImage::UnauthorizedLine2, "\xFFhidden text   ");
    WriteBytes(board.Eeprom(), ConfigImage::UidList, Hex("1A 2B 3C 4D"));
    Exchange(board, "A5 F3 00");

    EXPECT_EQ(board.Display(), (DisplayLines{"Welcome         ", Polling[1]}));
    board.PlaceCard(Classic1K);
    EXPECT_EQ(board.Display(), (DisplayLines{Granted[0], "Come in, please!"}));
    board.RemoveAllCards();
    board.PlaceCard(Classic4K);
    EXPECT_EQ(board.Display(), (DisplayLines{"Go away         ", Denied[1]}));
    board.RemoveAllCards();
    EXPECT_FALSE(board.OutputActive());
}

TEST(AccessControlDemoText, ConfigurationTakesEffectAtControlCodeOrPowerUp)
{
    ReaderBoard board;
    board.PlaceCard(Classic1K);
    Exchange(board, "A5 F3 00");
    EXPECT_FALSE(board.OutputActive());

    Exchange(board, "A5 F5 03 01 08 1A");
    Exchange(board, "A5 F5 03 01 09 2B");
    Exchange(board, "A5 F5 03 01 0A 3C");
    Exchange(board, "A5 F5 03 01 0B 4D");
    EXPECT_FALSE(board.OutputActive()) << "written, not yet loaded";
    Exchange(board, "A5 F3 00");
    EXPECT_TRUE(board.OutputActive());

    Exchange(board, "A5 F5 03 01 08 FF");
    board.PowerCycle();
    EXPECT_EQ(board.Mode(), BoardMode::Standby) << "mode flag not set";
    EXPECT_FALSE(board.OutputActive());
}

TEST(AccessControlDemoText, ModeFlagStartsTheDemoAtPowerUp)
{
    BoardEeprom eeprom;
    eeprom.Write(ConfigImage::ModeFlag, ConfigImage::ModeActive);
    ReaderBoard board(eeprom);
    EXPECT_EQ(board.Mode(), BoardMode::AccessControl);
    EXPECT_EQ(board.Display(), Polling);

    Exchange(board, "A5 F1 00");
    EXPECT_EQ(board.Mode(), BoardMode::CardCommands);
    EXPECT_NE(board.Display(), Polling);

    Exchange(board, "A5 F5 03 01 00 5A");
    board.PowerCycle();
    EXPECT_EQ(board.Mode(), BoardMode::Standby) << "0x5A is not 0xA5";
}

TEST(AccessControlDemoText, DisplayLinesAreSixteenCharacters)
{
    for (auto situation :
         {AccessSituation::Polling, AccessSituation::Authorised, AccessSituation::Unauthorised}) {
        for (const std::string& line : DefaultLines(situation))
            EXPECT_EQ(line.size(), 16u) << "[" << line << "]";
    }
    ReaderBoard board;
    for (auto code : {"A5 F0 00", "A5 F1 00"}) {
        Exchange(board, code);
        for (const std::string& line : board.Display())
            EXPECT_EQ(line.size(), 16u) << "[" << line << "]";
    }
}

} // namespace
} // namespace sim::test
