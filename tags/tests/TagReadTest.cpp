// Whole-tag reads over the in-process board: size, kind, memory, locks and
// NDEF content of each kind, and reads that end midway.
#include "tags/TagRead.h"
#include "sim/DefaultNdef.h"
#include "tags/LockMap.h"
#include "tags/NdefView.h"
#include "tags/TagKind.h"
#include "tags/tests/CardOverSim.h"

#include <ostream>
#include <string>

namespace {

enum class Content { Blank, Ndef, Locked };

struct ReadCase {
    const char* id;
    sim::CardKind kind;
    Content content;
    const char* name; // TagKindName
    int exchanges;    // activation, READ of page 0, probes, re-activations, READs of the rest
    int probes;
    const char* record; // FirstRecordText, "" for none
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name
        << (c.content == Content::Blank  ? ", blank"
            : c.content == Content::Ndef ? ", NDEF"
                                         : ", locked");
}

constexpr const char* Uri = "URI record: https://orvanta.example";

// After the last READ: HALT, then a REQA that no other Type 2 tag answers.
constexpr int AfterTheRead = 2;

// The exchange counts worked out by hand from the probe order: the size the
// capability container names is tried first and confirmed by the page past
// it (two probes, one NAK); without a container the candidates are halved.
const ReadCase Cases[] = {
    // 16 pages, no CC: 43 NAK, 40 NAK, 19 NAK, 15 ok, 16 NAK; 3 READs.
    {"UltralightBlank", sim::CardKind::Ultralight, Content::Blank, "MIFARE Ultralight (16 pages)",
     14, 5, ""},
    // CC E1 10 06 00: 15 ok, 16 NAK; 3 READs.
    {"UltralightNdef", sim::CardKind::Ultralight, Content::Ndef, "MIFARE Ultralight (16 pages)", 8,
     2, Uri},
    // 43 NAK, 40 NAK, 19 ok, 20 NAK; 4 READs.
    {"Ev1Of20Blank", sim::CardKind::UltralightEv1Small, Content::Blank,
     "MIFARE Ultralight EV1 (20 pages)", 13, 4, ""},
    // 43 NAK, 40 ok, 41 NAK; 10 READs.
    {"Ev1Of41Blank", sim::CardKind::UltralightEv1Large, Content::Blank,
     "MIFARE Ultralight EV1 (41 pages)", 17, 3, ""},
    {"Ev1Of41Locked", sim::CardKind::UltralightEv1Large, Content::Locked,
     "MIFARE Ultralight EV1 (41 pages)", 17, 3, ""},
    // CC E1 10 12 00 fits the NTAG213 and the Ultralight C; the NTAG213,
    // delivered with a container, is tried first: 44 ok, 45 NAK; 11 READs.
    {"Ntag213Ndef", sim::CardKind::Ntag213, Content::Ndef, "NTAG213 (45 pages)", 16, 2, Uri},
    {"Ntag213Locked", sim::CardKind::Ntag213, Content::Locked, "NTAG213 (45 pages)", 16, 2, Uri},
    // 43 ok, 44 NAK (the key pages past 0x2B are never read); 10 READs.
    {"UltralightCBlank", sim::CardKind::UltralightC, Content::Blank,
     "MIFARE Ultralight C (44 pages)", 15, 2, ""},
    {"UltralightCLocked", sim::CardKind::UltralightC, Content::Locked,
     "MIFARE Ultralight C (44 pages)", 15, 2, ""},
    // 134 ok, 135 NAK; 33 READs.
    {"Ntag215Ndef", sim::CardKind::Ntag215, Content::Ndef, "NTAG215 (135 pages)", 38, 2, Uri},
    {"Ntag215Locked", sim::CardKind::Ntag215, Content::Locked, "NTAG215 (135 pages)", 38, 2, Uri},
    // 230 ok, 231 NAK; 57 READs.
    {"Ntag216Ndef", sim::CardKind::Ntag216, Content::Ndef, "NTAG216 (231 pages)", 62, 2, Uri},
};

// Locks some pages the chip's way: static lock bits for pages 4 and 5, and
// the first two dynamic lock bits where there are some.
void LockSomePages(sim::UltralightMemory& memory)
{
    const std::array<std::uint8_t, 4> lock{0x00, 0x00, 0x30, 0x00};
    ASSERT_EQ(memory.Write(2, lock), sim::UltralightMemory::Result::Ok);
    if (const int dynamic = memory.Layout().dynamicLockPage; dynamic >= 0) {
        const std::array<std::uint8_t, 4> bits{0x03, 0x00, 0x00, 0x00};
        ASSERT_EQ(memory.Write(dynamic, bits), sim::UltralightMemory::Result::Ok);
    }
    memory.Latch();
}

void FormatWithUri(sim::UltralightMemory& memory)
{
    const std::array<std::uint8_t, 4> cc{0xE1, 0x10, 0x06, 0x00};
    memory.SetPage(3, cc);
    sim::WriteDefaultNdef(memory);
}

class ReadEachKind : public ::testing::TestWithParam<ReadCase>, public CardOverSim {};

TEST_P(ReadEachKind, FindsTheSizeAndReadsEveryPageWithItsLocksAndNdef)
{
    const ReadCase& c = GetParam();
    sim::UltralightMemory& memory = Place(c.kind);
    if (c.content == Content::Ndef && c.kind == sim::CardKind::Ultralight)
        FormatWithUri(memory);
    if (c.content == Content::Locked)
        LockSomePages(memory);

    std::vector<std::pair<int, int>> progress;
    const TagRead read = ReadWholeTag(
        workbench.Reader(), [&](int done, int pages) { progress.emplace_back(done, pages); });

    ASSERT_TRUE(read.Complete()) << static_cast<int>(read.end) << " at " << read.failedPage;
    EXPECT_EQ(read.pages, memory.ReadablePages());
    EXPECT_EQ(TagKindName(read.pages), c.name);
    EXPECT_EQ(read.memory, TagMemory(Readable(memory)));
    EXPECT_EQ(read.uid, FirstUid);
    EXPECT_EQ(read.sak, 0x00);
    EXPECT_EQ(read.exchanges, c.exchanges + AfterTheRead);
    EXPECT_EQ(read.probes, c.probes);
    EXPECT_FALSE(read.anotherType2Tag);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(memory.ReadablePages(), memory.ReadablePages()));

    const LockMap locks = DecodeLocks(TagKindOfSize(read.pages), read.memory);
    ASSERT_EQ(locks.pages.size(), static_cast<std::size_t>(memory.ReadablePages()));
    for (int page = 0; page < memory.ReadablePages(); ++page)
        EXPECT_EQ(locks.pages[static_cast<std::size_t>(page)].locked, memory.PageLocked(page))
            << "page " << page;
    EXPECT_EQ(FirstRecordText(DecodeType2(read.memory)), c.record);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReadEachKind, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.id); });

class ReadEnds : public ::testing::Test, public CardOverSim {};

// An NTAG213's PROT (ACCESS bit 7, CFG1 0x2A) set and AUTH0 (CFG0 0x29 byte
// 3) given, straight into its configuration pages.
void ProtectReadsFrom(sim::UltralightMemory& memory, std::uint8_t auth0)
{
    memory.SetPage(0x2A, std::array<std::uint8_t, 4>{0x80, 0x05, 0x00, 0x00});
    memory.SetPage(0x29, std::array<std::uint8_t, 4>{0x04, 0x00, 0x00, auth0});
}

TEST_F(ReadEnds, WithoutACardNothingIsRead)
{
    const TagRead read = ReadWholeTag(workbench.Reader());
    EXPECT_EQ(read.end, TagReadEnd::NoCard);
    EXPECT_EQ(read.result, 0x01);
    EXPECT_TRUE(read.memory.Empty());
    EXPECT_EQ(read.exchanges, 1);
}

TEST_F(ReadEnds, ACardOfAnotherFamilyIsNotRead)
{
    ASSERT_EQ(
        device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {0x11, 0x22, 0x33, 0x44})),
        sim::PlaceResult::Placed);
    const TagRead read = ReadWholeTag(workbench.Reader());
    EXPECT_EQ(read.end, TagReadEnd::NotType2);
    EXPECT_EQ(read.sak, 0x08);
    EXPECT_TRUE(read.memory.Empty());
    // The activation, then HALT and a REQA that no other card answers.
    EXPECT_EQ(read.exchanges, 3);
}

// A bank card or a badge on the desk beside the sticker: whichever answers
// first, the Type 2 tag is the one read (ISO/IEC 14443-3: a HALTed card
// answers WUPA only, so REQA finds the next card). With two Type 2 tags the
// first to answer (the anticollision's lower UID, here the NTAG213) is read
// and the other is told of.
TEST_F(ReadEnds, TheType2TagIsFoundBesideOtherCards)
{
    const sim::CardProfile classic =
        sim::MakeCard(sim::CardKind::Classic1K, {0x11, 0x22, 0x33, 0x44});
    const sim::CardProfile desfire =
        sim::MakeCard(sim::CardKind::DesFire, {0x04, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76});
    ASSERT_EQ(device.Board().PlaceCard(classic), sim::PlaceResult::Placed);
    ASSERT_EQ(device.Board().PlaceCard(desfire), sim::PlaceResult::Placed);
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);

    const TagRead read = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(read.Complete()) << static_cast<int>(read.end);
    EXPECT_EQ(read.uid, FirstUid);
    EXPECT_EQ(read.memory, TagMemory(Readable(memory)));
    EXPECT_FALSE(read.anotherType2Tag);

    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ultralight,
                                                     {0x04, 0xC1, 0x22, 0x33, 0x44, 0x55, 0x66})),
              sim::PlaceResult::Placed);
    const TagRead again = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(again.Complete()) << static_cast<int>(again.end);
    EXPECT_EQ(again.uid, FirstUid);
    EXPECT_TRUE(again.anotherType2Tag);
}

TEST_F(ReadEnds, ACardTakenAwayMidwayKeepsWhatWasRead)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag215);
    const std::vector<std::uint8_t> whole = Readable(memory);
    const TagRead read = ReadWholeTag(workbench.Reader(), [&](int done, int) {
        if (done == 40)
            Remove();
    });
    EXPECT_EQ(read.end, TagReadEnd::CardGone);
    EXPECT_EQ(read.failedPage, 40);
    EXPECT_EQ(read.result, 0x0B);
    EXPECT_EQ(read.pages, 135);
    ASSERT_EQ(read.memory.Pages(), 40);
    EXPECT_EQ(read.memory, TagMemory(whole).Pages(0, 40));
}

// A read-protected NTAG213 (PROT set, AUTH0 10h) refuses READs from page
// 10h on and rolls over before it, as a 16-page tag would; its capability
// container (144 bytes of data area) tells the two apart.
TEST_F(ReadEnds, AReadProtectedTagIsNamedSoNotTakenForASmallerKind)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> whole = Readable(memory);
    ProtectReadsFrom(memory, 0x10);
    const std::vector<std::uint8_t> first16(whole.begin(), whole.begin() + 16 * 4);

    const TagRead read = ReadWholeTag(workbench.Reader());
    EXPECT_EQ(read.end, TagReadEnd::ReadProtected);
    EXPECT_EQ(read.failedPage, 0x10);
    EXPECT_EQ(read.result, 0x0C);
    EXPECT_EQ(read.pages, 0) << "no kind named";
    EXPECT_EQ(read.memory, TagMemory(first16));
}

// An Ultralight whose container names a data area that fits its 12 user
// pages is just that.
TEST_F(ReadEnds, ASmallTagWhoseContainerFitsIsComplete)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ultralight);
    const std::array<std::uint8_t, 4> cc{0xE1, 0x10, 0x06, 0x00};
    memory.SetPage(3, cc);
    const TagRead read = ReadWholeTag(workbench.Reader());
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.pages, 16);
}

// PROT set and AUTH0 2Bh (the password and PACK pages): READs stop at page
// 2Bh, a size no kind has, but the configuration read below it names the
// NTAG213 (NTAG213/215/216 8.5.7: AUTH0 CFG0 byte 3, PROT ACCESS bit 7).
TEST_F(ReadEnds, AReadProtectedTagWhoseConfigurationWasReadIsNamedByIt)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> whole = Readable(memory);
    ProtectReadsFrom(memory, 0x2B);

    const TagRead read = ReadWholeTag(workbench.Reader());
    EXPECT_EQ(read.end, TagReadEnd::ReadProtected);
    EXPECT_EQ(read.failedPage, 0x2B);
    EXPECT_EQ(read.pages, 45);
    ASSERT_EQ(read.memory.Pages(), 0x2B);
    EXPECT_EQ(read.memory.Pages(0, 0x29), TagMemory(whole).Pages(0, 0x29));
}

// 42 pages: an NTAG203 (NTAG203 8.5 "Memory organization": pages 00h-29h;
// 8.8.5 READ: addresses 00h-29h, from 29h the pages 29h, 00h, 01h, 02h,
// higher addresses refused), or an Ultralight C whose reads are protected
// from page 2Ah (MF0ICU2 7.5.8: AUTH0 2Ah, AUTH1 bit 0 clear; 9.2 READ: a
// page at or past AUTH0 refused, lower ones rolling over just before
// AUTH0), which answers every READ alike. The simulated Ultralight C so
// protected stands for both; only page 3 differs between the cases. Page 3
// is one-time memory on both (NTAG203 8.5.3, MF0ICU2 7.5.3); the NTAG203
// is delivered with E1 10 12 00 there (8.5.5 Table 7), the Ultralight C
// with 00 00 00 00 (7.5.10 Table 13).
struct LookalikeCase {
    const char* id;
    std::array<std::uint8_t, 4> page3;
    std::uint8_t maker; // serial number byte 0
    bool complete;      // read whole, as NTAG203 or protected Ultralight C
};

const LookalikeCase LookalikeCases[] = {
    // NTAG203 as delivered, and an Ultralight C formatted for NDEF with the
    // same container: nothing read tells them apart.
    {"DeliveredContainer", {0xE1, 0x10, 0x12, 0x00}, 0x04, true},
    // Made read-only the Type 2 Tag way: write access 0Fh ORed in.
    {"ReadOnlyContainer", {0xE1, 0x10, 0x12, 0x0F}, 0x04, true},
    // The Ultralight C as delivered: no NTAG203 can have a page 3 of zeros.
    {"ZeroPageThree", {0x00, 0x00, 0x00, 0x00}, 0x04, false},
    // A container of 48 bytes lacks bit 4 of 12h: not an NTAG203 either.
    {"SmallerContainer", {0xE1, 0x10, 0x06, 0x00}, 0x04, false},
    // Another maker's chip is not held to NXP's delivery state.
    {"OtherMaker", {0x00, 0x00, 0x00, 0x00}, 0x05, true},
};

class ReadFortyTwoPages : public ::testing::TestWithParam<LookalikeCase>, public CardOverSim {};

TEST_P(ReadFortyTwoPages, IsAnNtag203OrNamedAProtectedUltralightCByItsPageThree)
{
    const LookalikeCase& c = GetParam();
    sim::Bytes uid = FirstUid;
    uid[0] = c.maker;
    sim::UltralightMemory& memory = Place(sim::CardKind::UltralightC, uid);
    memory.SetPage(3, c.page3);
    // NTAG203 8.5.5 Table 7, pages 4 and 5: a Lock Control TLV and an
    // empty NDEF message.
    memory.SetPage(4, std::array<std::uint8_t, 4>{0x01, 0x03, 0xA0, 0x10});
    memory.SetPage(5, std::array<std::uint8_t, 4>{0x44, 0x03, 0x00, 0xFE});
    const std::vector<std::uint8_t> whole = Readable(memory);
    memory.SetPage(0x2A, std::array<std::uint8_t, 4>{0x2A, 0x00, 0x00, 0x00});
    // What the read rests on: the READ of 29h rolls over to 00h, 2Ah is refused.
    std::array<std::uint8_t, 16> rolled{};
    ASSERT_EQ(memory.Read(0x29, rolled), sim::UltralightMemory::Result::Ok);
    EXPECT_TRUE(std::equal(rolled.begin() + 4, rolled.end(), whole.begin()));
    ASSERT_EQ(memory.Read(0x2A, rolled), sim::UltralightMemory::Result::Nak);

    const TagRead read = ReadWholeTag(workbench.Reader());
    const std::vector<std::uint8_t> first42(whole.begin(), whole.begin() + 42 * 4);
    EXPECT_EQ(read.memory, TagMemory(first42));
    if (c.complete) {
        EXPECT_TRUE(read.Complete()) << static_cast<int>(read.end);
        EXPECT_EQ(read.pages, 42);
        EXPECT_EQ(TagKindName(read.pages),
                  "NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A");
        EXPECT_EQ(RoleOfPage(TagKindOfSize(read.pages), 0x29), PageRole::Counter);
    } else {
        EXPECT_EQ(read.end, TagReadEnd::ReadProtected);
        EXPECT_EQ(read.clue, ProtectionClue::OneTimeBits);
        EXPECT_EQ(read.failedPage, 0x2A);
        EXPECT_EQ(read.pages, 44);
        EXPECT_EQ(TagKindName(read.pages), "MIFARE Ultralight C (44 pages)");
    }
}

INSTANTIATE_TEST_SUITE_P(Page3, ReadFortyTwoPages, ::testing::ValuesIn(LookalikeCases),
                         [](const auto& info) { return std::string(info.param.id); });

} // namespace
