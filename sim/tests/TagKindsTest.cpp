#include "sim/Card.h"
#include "sim/DefaultNdef.h"
#include "sim/ReaderBoard.h"
#include "sim/SimConsole.h"
#include "sim/TagLayout.h"
#include "sim/tests/BoardTestSupport.h"

#include <ostream>

namespace sim::test {
namespace {

struct KindCase {
    const char* key;
    int pages;
    std::string_view page3;
    int dynamicLockPage; // -1: none
    int hiddenPage;      // a password page, -1: none
    bool uri;            // comes with the default URI record
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.key;
}

const KindCase Kinds[] = {
    {"ntag213", 45, "E1 10 12 00", 0x28, 0x2B, true},
    {"ntag215", 135, "E1 10 3E 00", 0x82, 0x85, true},
    {"ntag216", 231, "E1 10 6D 00", 0xE2, 0xE5, true},
    {"ulev1-20", 20, "00 00 00 00", -1, 0x12, false},
    {"ulev1-41", 41, "00 00 00 00", 0x24, 0x27, false},
    {"ulc", 44, "00 00 00 00", 0x28, -1, false},
};

const Bytes Uid = Hex("04 11 22 33 44 55 66");

// A card of the case's kind, brought to ACTIVE (after an RF reset, so that
// the lock bits in memory are latched anew).
class TagKinds : public ::testing::TestWithParam<KindCase> {
protected:
    TagKinds() : card(MakeCard(*CardKindFromKey(GetParam().key), Uid)) {}

    void Activate()
    {
        card.OnRfReset();
        ASSERT_TRUE(card.OnRequest(false));
        for (int level = 1; level <= CascadeLevels(card.Profile()); ++level)
            ASSERT_TRUE(card.OnSelect(level, LevelBytes(card.Profile(), level)).has_value());
        ASSERT_EQ(card.State(), CardState::Active);
    }

    std::string ReadPage(int page)
    {
        std::array<std::uint8_t, 16> out{};
        if (card.OnRead(page, out) != Card::Answer::Ok)
            return "NAK";
        return SpacedHex(BytesView(out.data(), 4));
    }

    Card::Answer Write(int page, std::string_view hex)
    {
        const Bytes data = Hex(hex);
        return card.OnWrite(page, data);
    }

    Card card;
};

TEST_P(TagKinds, SizeAndCapabilityContainer)
{
    ASSERT_NE(card.Ultralight(), nullptr);
    EXPECT_EQ(card.Ultralight()->ReadablePages(), GetParam().pages);
    EXPECT_EQ(card.Profile().atqa, (std::array<std::uint8_t, 2>{0x44, 0x00}));
    EXPECT_EQ(card.Profile().sak, 0x00);
    Activate();
    EXPECT_EQ(ReadPage(3), GetParam().page3);
}

TEST_P(TagKinds, ReadRollsOverAtTheEndAndIsRefusedPastIt)
{
    const int last = GetParam().pages - 1;
    Activate();
    std::array<std::uint8_t, 16> out{};
    ASSERT_EQ(card.OnRead(last, out), Card::Answer::Ok);
    EXPECT_EQ(SpacedHex(BytesView(out.data() + 4, 8)), "04 11 22 BF 33 44 55 66");
    EXPECT_EQ(card.State(), CardState::Active);

    EXPECT_EQ(card.OnRead(last + 1, out), Card::Answer::Nak);
    EXPECT_EQ(card.State(), CardState::Idle);
}

TEST_P(TagKinds, StaticLockTakesEffectAtTheNextActivation)
{
    Activate();
    ASSERT_EQ(Write(2, "FF FF 10 00"), Card::Answer::Ok); // L4
    EXPECT_EQ(ReadPage(2), "44 48 10 00");                // bytes 0-1 stay
    EXPECT_EQ(Write(4, "01 02 03 04"), Card::Answer::Ok); // not latched yet
    Activate();
    EXPECT_EQ(Write(4, "05 06 07 08"), Card::Answer::Nak);
    Activate();
    EXPECT_EQ(ReadPage(4), "01 02 03 04");
    EXPECT_EQ(Write(5, "05 06 07 08"), Card::Answer::Ok);
}

TEST_P(TagKinds, DynamicLockBitsAreOredAndLatched)
{
    const int lockPage = GetParam().dynamicLockPage;
    if (lockPage < 0)
        GTEST_SKIP() << "no dynamic lock bytes";
    if (card.Ultralight()->Layout().lockScheme != LockScheme::PerBit)
        GTEST_SKIP() << "the Ultralight C's own layout: KindDatasheetTest";
    Activate();
    const std::string initial = ReadPage(lockPage);
    ASSERT_EQ(Write(lockPage, "01 00 00 00"), Card::Answer::Ok);
    ASSERT_EQ(Write(lockPage, "04 00 00 00"), Card::Answer::Ok);
    EXPECT_EQ(ReadPage(lockPage).substr(0, 5), "05 00");
    EXPECT_EQ(ReadPage(lockPage).substr(8), initial.substr(8)); // byte 3 stays
    EXPECT_EQ(Write(16, "AA BB CC DD"), Card::Answer::Ok);      // not latched yet
    Activate();
    EXPECT_EQ(Write(16, "11 11 11 11"), Card::Answer::Nak);
    Activate();
    EXPECT_EQ(ReadPage(16), "AA BB CC DD");
    // Below the first dynamic page and past the first lock bit's group: writable.
    EXPECT_EQ(Write(15, "11 11 11 11"), Card::Answer::Ok);
}

TEST_P(TagKinds, BlockLockByteFreezesDynamicLockBits)
{
    const int lockPage = GetParam().dynamicLockPage;
    if (lockPage < 0 || !card.Ultralight()->Layout().blockLockByte)
        GTEST_SKIP() << "no block-lock byte";
    Activate();
    ASSERT_EQ(Write(lockPage, "00 00 01 00"), Card::Answer::Ok); // freezes bits 0 and 1
    Activate();
    ASSERT_EQ(Write(lockPage, "07 00 00 00"), Card::Answer::Ok);
    EXPECT_EQ(ReadPage(lockPage).substr(0, 8), "04 00 01");
}

TEST_P(TagKinds, PasswordPagesReadAsZeros)
{
    const int page = GetParam().hiddenPage;
    if (page < 0)
        GTEST_SKIP() << "no password page";
    Activate();
    ASSERT_EQ(Write(page, "12 34 56 78"), Card::Answer::Ok);
    EXPECT_EQ(ReadPage(page), "00 00 00 00");
    EXPECT_EQ(SpacedHex(card.Ultralight()->Page(page)), "12 34 56 78");
}

TEST_P(TagKinds, NtagsComeWithAUriRecord)
{
    Bytes expected = DefaultNdef();
    expected.resize(24, 0);
    Bytes memory;
    for (int page = NdefFirstPage; page < NdefFirstPage + 6; ++page) {
        const auto bytes = card.Ultralight()->Page(page);
        memory.insert(memory.end(), bytes.begin(), bytes.end());
    }
    if (GetParam().uri)
        EXPECT_EQ(SpacedHex(memory), SpacedHex(expected));
    else
        EXPECT_EQ(memory, Bytes(24, 0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TagKinds, ::testing::ValuesIn(Kinds), [](const auto& info) {
    std::string name = info.param.key;
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
});

TEST(DefaultNdef, IsAUriRecordInAMessageTlv)
{
    EXPECT_EQ(SpacedHex(DefaultNdef()),
              "03 14 D1 01 10 55 04 6F 72 76 61 6E 74 61 2E 65 78 61 6D 70 6C 65 FE");
}

TEST(TagKinds, UltralightKeepsItsSixteenPages)
{
    const Card card(MakeCard(CardKind::Ultralight, Uid));
    EXPECT_EQ(card.Ultralight()->Pages(), UltralightMemory::PageCount);
    EXPECT_EQ(card.Ultralight()->Raw().size(), 64u);
}

// The console places every kind and loads pages anywhere in its memory.
TEST(TagKinds, ConsolePlacesAKindAndLoadsItsPages)
{
    ReaderBoard board;
    SimConsole console(board);
    ASSERT_EQ(console.Execute("place ntag215").lines.front(),
              "placed ntag215 04 15 22 33 44 55 66");
    ASSERT_EQ(console.Execute("pages 04152233445566 128 01 02 03 04 05").lines.back(), "ok");
    const UltralightMemory* memory = board.Field().front()->Ultralight();
    EXPECT_EQ(SpacedHex(memory->Page(128)), "01 02 03 04");
    EXPECT_EQ(SpacedHex(memory->Page(129)), "05 00 00 00");
    EXPECT_EQ(console.Execute("pages 04152233445566 134 01 02 03 04 05").lines.back(),
              "error: the pages must lie within 0 to 134");
    EXPECT_EQ(SpacedHex(memory->Page(134)), "00 00 00 00");
}

} // namespace
} // namespace sim::test
