// Writing dumps and NDEF pages back over the in-process board: what the
// guards let through, what the card's memory holds afterwards, and writes
// that are cut short.
#include "tags/TagWrite.h"
#include "protocol/PassThroughDevice.h"
#include "tags/TagRead.h"
#include "tags/tests/CardOverSim.h"
#include "tags/tests/TagImage.h"
#include "tests/support/RecordingDevice.h"

namespace {

class DumpWrite : public ::testing::Test, public CardOverSim {
protected:
    // Reads the card at FirstUid whole.
    std::vector<std::uint8_t> ReadCard()
    {
        const TagRead read = ReadWholeTag(workbench.Reader());
        EXPECT_TRUE(read.Complete());
        return VectorOf(read.memory);
    }
};

// A dump of an NTAG213 with data in every user page, lock bits and
// configuration differing from a blank card.
std::vector<std::uint8_t> FilledNtag213Dump(std::vector<std::uint8_t> dump)
{
    for (int page = 4; page < 40; ++page) {
        for (int i = 0; i < 4; ++i)
            dump[static_cast<std::size_t>(page * 4 + i)] = static_cast<std::uint8_t>(page * 7 + i);
    }
    dump[2 * 4 + 2] = 0xF0;    // static lock bits L4..L7
    dump[0x28 * 4] = 0x01;     // dynamic lock bit 0
    dump[0x29 * 4 + 2] = 0x05; // MIRROR_PAGE in CFG0
    for (int i = 0; i < 8; ++i)
        dump[static_cast<std::size_t>(i)] ^= 0x55; // a different UID: never written
    return dump;
}

TEST_F(DumpWrite, ADumpWrittenToABlankCardOfItsKindReadsBackEqualInEveryWritablePage)
{
    sim::UltralightMemory& source = Place(sim::CardKind::Ntag215, FirstUid);
    for (int page = 4; page < 130; ++page) {
        const std::array<std::uint8_t, 4> bytes{static_cast<std::uint8_t>(page), 0xA5, 0x5A,
                                                static_cast<std::uint8_t>(~page)};
        source.SetPage(page, bytes);
    }
    const std::vector<std::uint8_t> dump = ReadCard();
    Remove(FirstUid);

    sim::UltralightMemory& target = Place(sim::CardKind::Ntag215, SecondUid);
    const std::vector<std::uint8_t> blank = Readable(target);
    const TagRead before = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(before.Complete());
    const WritePlan plan = PlanDumpWrite(TagMemory(dump), before.memory, OneWayChoice{});
    ASSERT_EQ(plan.error, WritePlanOk);
    const WriteReport report = WritePlannedPages(workbench.Reader(), before.uid, plan.pages);

    EXPECT_TRUE(report.failed.empty());
    EXPECT_TRUE(report.notReached.empty());
    EXPECT_EQ(report.written, plan.PageNumbers());
    const std::vector<std::uint8_t> after = Readable(target);
    for (int page = 0; page < 135; ++page) {
        const auto at = static_cast<std::ptrdiff_t>(page * 4);
        const bool user = page >= 4 && page < 130;
        const auto& expected = user ? dump : blank;
        EXPECT_TRUE(std::equal(after.begin() + at, after.begin() + at + 4, expected.begin() + at))
            << "page " << page;
    }
}

TEST_F(DumpWrite, OneWayPagesOnlyWhenTickedAndLast)
{
    Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    const std::vector<std::uint8_t> dump = FilledNtag213Dump(card);

    const WritePlan unticked = PlanDumpWrite(TagMemory(dump), TagMemory(card), OneWayChoice{});
    EXPECT_EQ(PageListText(unticked.PageNumbers()), "4-39");
    EXPECT_EQ(unticked.Skipped(SkipReason::SerialNumber), (std::vector<int>{0, 1}));
    EXPECT_EQ(unticked.Skipped(SkipReason::NotChosen), (std::vector<int>{2, 40, 41}));
    EXPECT_EQ(unticked.Skipped(SkipReason::NotReadable), (std::vector<int>{43, 44}));
    EXPECT_FALSE(unticked.HasOneWayPages());

    const WritePlan ticked =
        PlanDumpWrite(TagMemory(dump), TagMemory(card), OneWayChoice{true, true, true});
    const std::vector<int> order = ticked.PageNumbers();
    ASSERT_GE(order.size(), 3u);
    // Data first, then the dynamic lock page, page 2 and CFG0 (AUTH0) last.
    EXPECT_EQ(std::vector<int>(order.end() - 3, order.end()), (std::vector<int>{40, 2, 41}));
    EXPECT_TRUE(ticked.HasOneWayPages());
    EXPECT_EQ(ticked.Skipped(SkipReason::SerialNumber), (std::vector<int>{0, 1}));
}

TEST_F(DumpWrite, LockedPagesAreSkippedAndKeptAndLockBitsTakeEffectOnlyAfterTheData)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    const std::array<std::uint8_t, 4> lockPage5{0x00, 0x00, 0x20, 0x00};
    ASSERT_EQ(memory.Write(2, lockPage5), sim::UltralightMemory::Result::Ok);
    memory.Latch();
    const std::vector<std::uint8_t> card = ReadCard();
    const std::vector<std::uint8_t> page5Before(card.begin() + 20, card.begin() + 24);
    const std::vector<std::uint8_t> dump = FilledNtag213Dump(card);

    const WritePlan plan =
        PlanDumpWrite(TagMemory(dump), TagMemory(card), OneWayChoice{true, false, false});
    EXPECT_EQ(plan.Skipped(SkipReason::Locked), (std::vector<int>{5}));
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.failed.empty()) << report.failed.front().page;

    // Pages 4, 6 and 7 were written before page 2 locked them.
    const std::vector<std::uint8_t> after = Readable(memory);
    EXPECT_TRUE(std::equal(after.begin() + 16, after.begin() + 20, dump.begin() + 16));
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin() + 20, after.begin() + 24), page5Before);
    EXPECT_TRUE(std::equal(after.begin() + 24, after.begin() + 32, dump.begin() + 24));
    EXPECT_EQ(after[10], 0xF0);
    EXPECT_EQ(std::vector<std::uint8_t>(after.begin(), after.begin() + 8),
              std::vector<std::uint8_t>(card.begin(), card.begin() + 8));
}

TEST_F(DumpWrite, PlansThatMustNotBeWritten)
{
    Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    std::vector<std::uint8_t> smaller(card.begin(), card.begin() + 41 * 4);
    EXPECT_EQ(PlanDumpWrite(TagMemory(smaller), TagMemory(card), {}).error, WritePlanSizeDiffers);
    std::vector<std::uint8_t> unknown(43 * 4, 0x00);
    EXPECT_EQ(PlanDumpWrite(TagMemory(unknown), TagMemory(unknown), {}).error,
              WritePlanUnknownKind);
    const WritePlan same =
        PlanDumpWrite(TagMemory(card), TagMemory(card), OneWayChoice{true, true, true});
    EXPECT_EQ(same.error, WritePlanOk);
    EXPECT_TRUE(same.pages.empty());
}

TEST_F(DumpWrite, AnotherCardInTheFieldIsNotWritten)
{
    Place(sim::CardKind::Ntag213, FirstUid);
    const std::vector<std::uint8_t> card = ReadCard();
    const WritePlan plan = PlanDumpWrite(TagMemory(FilledNtag213Dump(card)), TagMemory(card), {});
    Remove(FirstUid);
    sim::UltralightMemory& other = Place(sim::CardKind::Ntag213, SecondUid);
    const std::vector<std::uint8_t> otherBefore = Readable(other);

    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.otherCard);
    EXPECT_TRUE(report.written.empty());
    EXPECT_EQ(report.notReached.size(), plan.pages.size());
    EXPECT_EQ(Readable(other), otherBefore);
}

TEST_F(DumpWrite, ACardTakenAwayStopsTheWriteAndListsWhatWasNotWritten)
{
    Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    const WritePlan plan = PlanDumpWrite(TagMemory(FilledNtag213Dump(card)), TagMemory(card), {});
    const WriteReport report =
        WritePlannedPages(workbench.Reader(), FirstUid, plan.pages, [&](int done, int) {
            if (done == 10)
                Remove();
        });
    EXPECT_EQ(report.written.size(), 10u);
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].page, 14);
    EXPECT_EQ(report.stopResult, 0x0B);
    EXPECT_EQ(PageListText(report.notReached), "15-39");
}

TEST_F(DumpWrite, ARefusedPageIsReportedAndTheWriteGoesOn)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    const WritePlan plan = PlanDumpWrite(TagMemory(FilledNtag213Dump(card)), TagMemory(card), {});
    // Page 6 locked after the plan was made: the card refuses it.
    const std::array<std::uint8_t, 4> lockPage6{0x00, 0x00, 0x40, 0x00};
    ASSERT_EQ(memory.Write(2, lockPage6), sim::UltralightMemory::Result::Ok);
    memory.Latch();

    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    ASSERT_EQ(report.failed.size(), 1u);
    EXPECT_EQ(report.failed[0].page, 6);
    EXPECT_EQ(report.failed[0].result, 0x0C);
    EXPECT_EQ(report.written.size(), plan.pages.size() - 1);
    EXPECT_TRUE(report.notReached.empty());
}

// NTAG213/215/216 datasheet, configuration pages: CFG0 (page 0x29 on the
// NTAG213) holds MIRROR, RFUI, MIRROR_PAGE, AUTH0; CFG1 (0x2A) holds ACCESS
// (bit 7 PROT, bit 6 CFGLCK, bit 4 NFC_CNT_EN, bits 2-0 AUTHLIM). AUTH0 FFh
// as delivered: no page protected.
constexpr int Cfg0 = 0x29;
constexpr int Cfg1 = 0x2A;

std::vector<std::uint8_t> WithPage(std::vector<std::uint8_t> memory, int page,
                                   std::array<std::uint8_t, 4> bytes)
{
    std::copy(bytes.begin(), bytes.end(), memory.begin() + page * 4);
    return memory;
}

// The same board with every request recorded: the order of the writes on
// the wire.
class RecordedWrite : public ::testing::Test {
protected:
    RecordedWrite() { EXPECT_TRUE(workbench.OpenLink()); }

    // The page of every WRITE (A0) sent, in order.
    std::vector<int> PagesWritten() const
    {
        std::vector<int> pages;
        for (const ByteBuffer& w : hook.Writes()) {
            if (w.size() >= 4 && w[1] == 0xA0)
                pages.push_back(w[3]);
        }
        return pages;
    }

    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    RecordingDevice hook{device};
    FakeWorkbench workbench{hook};
};

TEST_F(RecordedWrite, ADumpSettingAuth0LowHasEveryOtherPageWrittenFirst)
{
    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ntag213, FirstUid)),
              sim::PlaceResult::Placed);
    const TagRead read = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(read.Complete());
    std::vector<std::uint8_t> dump = FilledNtag213Dump(VectorOf(read.memory));
    dump = WithPage(dump, 3, {0xE1, 0x10, 0x3E, 0x00});    // OTP bits ORed in
    dump = WithPage(dump, Cfg1, {0x01, 0x00, 0x00, 0x00}); // AUTHLIM 1
    dump[Cfg0 * 4 + 3] = 0x04;                             // AUTH0: from page 4 on
    const WritePlan plan =
        PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{true, true, true});
    ASSERT_EQ(plan.error, WritePlanOk);

    hook.ClearWrites();
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.failed.empty()) << report.failed.front().page;
    EXPECT_TRUE(report.notReached.empty());
    std::vector<int> expected;
    for (int page = 4; page < 40; ++page)
        expected.push_back(page);
    // Page 3, the dynamic lock page, CFG1 (ACCESS), page 2, CFG0 (AUTH0) last.
    for (int page : {3, 0x28, Cfg1, 2, Cfg0})
        expected.push_back(page);
    EXPECT_EQ(PagesWritten(), expected);
}

TEST_F(RecordedWrite, AnUltralightCDumpWithItsKeyPagesNeverHasThemWritten)
{
    // MF0ICU2 datasheet: the 3DES key in pages 2Ch-2Fh is write-only; other
    // tools keep 48 pages in their dumps, the key pages as zeros.
    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::UltralightC, FirstUid)),
              sim::PlaceResult::Placed);
    const TagRead read = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(read.Complete());
    std::vector<std::uint8_t> dump = VectorOf(read.memory);
    dump.resize(48 * 4, 0x00);
    for (std::size_t i = 0x2C * 4; i < dump.size(); ++i)
        dump[i] = 0xA5; // were the key pages ever planned, they would differ
    for (int page = 4; page < 0x28; ++page)
        dump[static_cast<std::size_t>(page) * 4] = static_cast<std::uint8_t>(page);
    const WritePlan plan =
        PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{true, true, true});
    ASSERT_EQ(plan.error, WritePlanOk);
    const std::vector<int> unreadable = plan.Skipped(SkipReason::NotReadable);
    for (int page : {0x2C, 0x2D, 0x2E, 0x2F})
        EXPECT_NE(std::find(unreadable.begin(), unreadable.end(), page), unreadable.end()) << page;

    hook.ClearWrites();
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.failed.empty());
    const std::vector<int> written = PagesWritten();
    EXPECT_FALSE(written.empty());
    for (int page : written)
        EXPECT_LT(page, 0x2C);
}

TEST_F(RecordedWrite, AnAuth0ThatProtectsReadsOfItsOwnPageIsNotReadBack)
{
    // With PROT set, the chip refuses READs from AUTH0 on at once: CFG0,
    // itself at or above the AUTH0 it now holds, cannot be read back.
    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ntag213, FirstUid)),
              sim::PlaceResult::Placed);
    const TagRead read = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(read.Complete());
    const struct {
        const char* name;
        std::uint8_t access;
        std::uint8_t auth0;
        bool readBack;
    } cases[] = {
        {"PROT, AUTH0 10h", 0x80, 0x10, false},
        {"PROT, AUTH0 29h (CFG0 itself)", 0x80, Cfg0, false},
        {"PROT, AUTH0 2Ah", 0x80, Cfg1, true},
        {"writes only, AUTH0 10h", 0x00, 0x10, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> dump = WithPage(VectorOf(read.memory), Cfg1, {c.access, 0, 0, 0});
        dump[Cfg0 * 4 + 3] = c.auth0;
        const WritePlan plan =
            PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{false, false, true});
        ASSERT_EQ(plan.error, WritePlanOk);
        ASSERT_FALSE(plan.pages.empty());
        EXPECT_EQ(plan.pages.back().page, Cfg0);
        EXPECT_EQ(plan.pages.back().readBack, c.readBack);
    }

    std::vector<std::uint8_t> dump = WithPage(VectorOf(read.memory), Cfg1, {0x80, 0, 0, 0});
    dump[Cfg0 * 4 + 3] = 0x10;
    const WritePlan plan =
        PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{false, false, true});
    hook.ClearWrites();
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(report.written, (std::vector<int>{Cfg1}));
    EXPECT_EQ(report.unchecked, (std::vector<int>{Cfg0}));
    const ByteBuffer& last = hook.Writes().back();
    ASSERT_GE(last.size(), 4u);
    EXPECT_EQ(last[1], 0xA0); // the WRITE of CFG0 is the last request
    EXPECT_EQ(last[3], Cfg0);
}

TEST_F(RecordedWrite, CfgLckSetGoesAfterCfg0AndWithALowAuth0TheDumpIsRefused)
{
    // CFGLCK (ACCESS bit 6) makes CFG0 and CFG1 read-only: set first, it
    // would freeze CFG0 before its turn; with AUTH0 low as well, CFG1 comes
    // under AUTH0 once CFG0 is written, and no order writes both.
    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ntag213, FirstUid)),
              sim::PlaceResult::Placed);
    const TagRead read = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(read.Complete());
    std::vector<std::uint8_t> dump =
        WithPage(VectorOf(read.memory), Cfg1, {0x40, 0x00, 0x00, 0x00});
    dump[Cfg0 * 4 + 2] = 0x06; // MIRROR_PAGE
    const WritePlan plan =
        PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{false, false, true});
    ASSERT_EQ(plan.error, WritePlanOk);
    EXPECT_EQ(plan.PageNumbers(), (std::vector<int>{Cfg0, Cfg1}));
    EXPECT_TRUE(plan.HasOneWayPages());
    hook.ClearWrites();
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_TRUE(report.failed.empty()) << report.failed.front().page;
    EXPECT_EQ(PagesWritten(), (std::vector<int>{Cfg0, Cfg1}));

    dump[Cfg0 * 4 + 3] = 0x10; // and AUTH0 from page 10h on
    const WritePlan refused =
        PlanDumpWrite(TagMemory(dump), read.memory, OneWayChoice{false, false, true});
    EXPECT_EQ(refused.error, WritePlanProtected);
    EXPECT_EQ(refused.protectedPages, (std::vector<int>{Cfg1}));
    EXPECT_EQ(refused.auth0, 0x10);
    EXPECT_TRUE(refused.pages.empty());
}

TEST_F(DumpWrite, SettingCfgLckOrProtOrLoweringAuth0AsksForTheOneWayConfirmation)
{
    Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    const struct {
        const char* name;
        int page;
        std::array<std::uint8_t, 4> bytes;
        bool oneWay;
    } cases[] = {
        {"CFGLCK", Cfg1, {0x40, 0x00, 0x00, 0x00}, true},
        {"PROT", Cfg1, {0x80, 0x00, 0x00, 0x00}, true},
        {"AUTHLIM", Cfg1, {0x03, 0x00, 0x00, 0x00}, false},
        {"AUTH0 10h", Cfg0, {0x04, 0x00, 0x00, 0x10}, true},
        {"MIRROR_PAGE, AUTH0 kept", Cfg0, {0x04, 0x00, 0x06, 0xFF}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WritePlan plan = PlanDumpWrite(TagMemory(WithPage(card, c.page, c.bytes)),
                                             TagMemory(card), OneWayChoice{false, false, true});
        ASSERT_EQ(plan.pages.size(), 1u);
        EXPECT_EQ(plan.pages[0].page, c.page);
        EXPECT_EQ(plan.pages[0].oneWay, c.oneWay);
        EXPECT_EQ(plan.HasOneWayPages(), c.oneWay);
    }
}

TEST_F(DumpWrite, PagesTheCardsAuth0ProtectsAreNotPlanned)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    memory.SetPage(Cfg0, std::array<std::uint8_t, 4>{0x04, 0x00, 0x00, 0x10});
    const std::vector<std::uint8_t> card = ReadCard();
    std::vector<std::uint8_t> dump = WithPage(card, 5, {1, 2, 3, 4});
    dump = WithPage(dump, 0x20, {5, 6, 7, 8});
    const WritePlan plan = PlanDumpWrite(TagMemory(dump), TagMemory(card), OneWayChoice{});
    EXPECT_EQ(plan.error, WritePlanProtected);
    EXPECT_EQ(plan.protectedPages, (std::vector<int>{0x20}));
    EXPECT_EQ(plan.auth0, 0x10);
    EXPECT_TRUE(plan.pages.empty());
    // Below AUTH0 alone: written.
    EXPECT_EQ(
        PlanDumpWrite(TagMemory(WithPage(card, 5, {1, 2, 3, 4})), TagMemory(card), OneWayChoice{})
            .error,
        WritePlanOk);
}

TEST_F(DumpWrite, ASinglePageKeepsTheGuardsOfTheWholeDump)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    ASSERT_EQ(memory.Write(2, std::array<std::uint8_t, 4>{0x00, 0x00, 0x40, 0x00}),
              sim::UltralightMemory::Result::Ok); // L6: page 6 locked
    memory.Latch();
    const std::vector<std::uint8_t> card = ReadCard();
    const std::array<std::uint8_t, 4> page5 = memory.Page(5);
    const struct {
        const char* name;
        int page;
        std::array<std::uint8_t, 4> bytes;
        int error;
        std::vector<int> planned;
        bool oneWay;
        std::vector<int> skipped; // for the reason below
        SkipReason reason;
    } cases[] = {
        {"serial number", 0, {1, 2, 3, 4}, WritePlanSerialNumber, {}, false, {}, {}},
        {"serial number", 1, {1, 2, 3, 4}, WritePlanSerialNumber, {}, false, {}, {}},
        {"user data", 5, {1, 2, 3, 4}, WritePlanOk, {5}, false, {}, {}},
        {"unchanged", 5, page5, WritePlanOk, {}, false, {5}, SkipReason::Unchanged},
        {"locked", 6, {1, 2, 3, 4}, WritePlanOk, {}, false, {6}, SkipReason::Locked},
        {"lock bytes", 2, {0, 0, 0x10, 0}, WritePlanOk, {2}, true, {}, {}},
        {"dynamic lock", 0x28, {0x01, 0, 0, 0}, WritePlanOk, {0x28}, true, {}, {}},
        {"password", 0x2B, {1, 2, 3, 4}, WritePlanOk, {}, false, {0x2B}, SkipReason::NotReadable},
        {"past the end", 45, {1, 2, 3, 4}, WritePlanSizeDiffers, {}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WritePlan plan = PlanPageWrite(TagMemory(card), c.page, c.bytes);
        EXPECT_EQ(plan.error, c.error);
        EXPECT_EQ(plan.PageNumbers(), c.planned);
        EXPECT_EQ(plan.HasOneWayPages(), c.oneWay);
        if (!c.skipped.empty()) {
            EXPECT_EQ(plan.Skipped(c.reason), c.skipped);
        }
    }

    // Written alone and read back.
    const WritePlan plan = PlanPageWrite(TagMemory(card), 5, {0xDE, 0xAD, 0xBE, 0xEF});
    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_EQ(report.written, (std::vector<int>{5}));
    EXPECT_EQ(memory.Page(5), (std::array<std::uint8_t, 4>{0xDE, 0xAD, 0xBE, 0xEF}));
}

TEST(PageListText, RunsOfPagesAreJoined)
{
    EXPECT_EQ(PageListText({}), "");
    EXPECT_EQ(PageListText({7}), "7");
    EXPECT_EQ(PageListText({0, 1, 2, 4, 6, 7}), "0-2, 4, 6-7");
}

} // namespace

namespace {

// The board carries out every request, but the answer to the WRITE of one
// page is lost on the way back (a cable pulled, a board reset): the card
// holds the new bytes, the PC hears nothing.
class LostWriteAnswer final : public PassThroughDevice {
public:
    LostWriteAnswer(FtDevice& inner, int page) : PassThroughDevice(inner), page_(page) {}

    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t count,
                      std::uint32_t* written) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        mute_ = count >= 4 && bytes[1] == 0xA0 && bytes[3] == page_;
        return PassThroughDevice::FT_Write(handle, buffer, count, written);
    }
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t count,
                     std::uint32_t* read) override
    {
        const FtStatus status = PassThroughDevice::FT_Read(handle, buffer, count, read);
        if (mute_)
            *read = 0;
        return status;
    }

private:
    int page_;
    bool mute_ = false;
};

class InterruptedWrite : public ::testing::Test {
protected:
    InterruptedWrite() { EXPECT_TRUE(workbench.OpenLink()); }

    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    LostWriteAnswer lost{device, 9};
    FakeWorkbench workbench{lost};
};

TEST_F(InterruptedWrite, APageWhoseWriteGotNoAnswerMayHaveBeenWrittenNotFailed)
{
    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ntag213, FirstUid)),
              sim::PlaceResult::Placed);
    const TagRead card = ReadWholeTag(workbench.Reader());
    ASSERT_TRUE(card.Complete());
    const WritePlan plan =
        PlanDumpWrite(TagMemory(FilledNtag213Dump(VectorOf(card.memory))), card.memory, {});
    ASSERT_EQ(plan.error, WritePlanOk);

    const WriteReport report = WritePlannedPages(workbench.Reader(), FirstUid, plan.pages);
    EXPECT_EQ(PageListText(report.written), "4-8");
    EXPECT_EQ(report.unanswered, std::vector<int>{9});
    EXPECT_TRUE(report.failed.empty());
    EXPECT_EQ(report.stopResult, FrameError);
    EXPECT_EQ(PageListText(report.notReached), "10-39");
    EXPECT_FALSE(report.Complete());
}

TEST_F(DumpWrite, AStopAskedForEndsTheWriteBetweenPagesAndKeepsTheRestUnwritten)
{
    sim::UltralightMemory& memory = Place(sim::CardKind::Ntag213);
    const std::vector<std::uint8_t> card = ReadCard();
    const std::vector<std::uint8_t> dump = FilledNtag213Dump(card);
    const WritePlan plan = PlanDumpWrite(TagMemory(dump), TagMemory(card), {});
    int done = 0;
    const WriteReport report = WritePlannedPages(
        workbench.Reader(), FirstUid, plan.pages, [&done](int pages, int) { done = pages; },
        [&done] { return done == 3; });
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(PageListText(report.written), "4-6");
    EXPECT_EQ(PageListText(report.notReached), "7-39");
    EXPECT_FALSE(report.Complete());
    const std::vector<std::uint8_t> after = Readable(memory);
    EXPECT_TRUE(std::equal(after.begin() + 16, after.begin() + 28, dump.begin() + 16));
    EXPECT_TRUE(std::equal(after.begin() + 28, after.begin() + 40, card.begin() + 28));
}

} // namespace

namespace {

// A blank tag's memory as delivered: zeros but the AUTH0 byte, which the
// datasheets give as off: FFh in CFG0 byte 3 (NTAG213/215/216 datasheet
// 8.5.7; MF0ULx1 8.5.7), 30h in byte 0 of page 2Ah (MF0ICU2 7.5.8).
std::vector<std::uint8_t> DeliveredMemory(int pages, int auth0Byte, std::uint8_t off)
{
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(pages) * 4, 0x00);
    memory[static_cast<std::size_t>(auth0Byte)] = off;
    return memory;
}

} // namespace

TEST(DumpAuth0, AnAuth0ThatProtectsPagesIsNamedInThePlan)
{
    // AUTH0 protects from its page on while it is below the tag's page
    // count (NTAG, EV1: a value past the last page turns it off); the
    // Ultralight C's from 03h while below 30h.
    struct Case {
        const char* name;
        int pages;
        int auth0Byte; // offset of AUTH0 in the memory
        std::uint8_t off;
        std::uint8_t written;
        bool configuration; // --config
        int auth0Set;
    };
    const Case cases[] = {
        {"NTAG213 AUTH0 10h", 45, 0x29 * 4 + 3, 0xFF, 0x10, true, 0x10},
        {"NTAG213 AUTH0 2Ch, its last page", 45, 0x29 * 4 + 3, 0xFF, 0x2C, true, 0x2C},
        {"NTAG213 AUTH0 2Dh, past its pages", 45, 0x29 * 4 + 3, 0xFF, 0x2D, true, -1},
        {"NTAG213 AUTH0 10h without --config", 45, 0x29 * 4 + 3, 0xFF, 0x10, false, -1},
        {"NTAG215 AUTH0 04h", 135, 0x83 * 4 + 3, 0xFF, 0x04, true, 0x04},
        {"NTAG216 AUTH0 E4h", 231, 0xE3 * 4 + 3, 0xFF, 0xE4, true, 0xE4},
        {"NTAG216 AUTH0 E7h", 231, 0xE3 * 4 + 3, 0xFF, 0xE7, true, -1},
        {"Ultralight EV1 MF0UL11 AUTH0 10h", 20, 0x10 * 4 + 3, 0xFF, 0x10, true, 0x10},
        {"Ultralight C AUTH0 2Fh", 44, 0x2A * 4, 0x30, 0x2F, true, 0x2F},
        {"Ultralight C AUTH0 10h", 44, 0x2A * 4, 0x30, 0x10, true, 0x10},
        {"Ultralight C AUTH0 30h", 44, 0x2A * 4, 0x2F, 0x30, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> card = DeliveredMemory(c.pages, c.auth0Byte, c.off);
        std::vector<std::uint8_t> dump = card;
        dump[static_cast<std::size_t>(c.auth0Byte)] = c.written;
        const WritePlan plan = PlanDumpWrite(TagMemory(dump), TagMemory(card),
                                             OneWayChoice{false, false, c.configuration});
        ASSERT_EQ(plan.error, WritePlanOk);
        EXPECT_EQ(plan.auth0Set, c.auth0Set);
    }
}
