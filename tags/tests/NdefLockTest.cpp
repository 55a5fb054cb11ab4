// The NDEF area made read-only in one step, on each kind over the simulated
// board: afterwards the container says read-only (write access 0Fh, the
// Type 2 Tag READ-ONLY state), every page of the NDEF area is locked as the
// lock bits decode (tags/LockMap.h), the chip refuses a write there, and a
// new NDEF write is refused for that reason.
#include "tags/NdefLock.h"
#include "tags/LockMap.h"
#include "tags/NdefCompose.h"
#include "tags/NdefPlan.h"
#include "tags/NdefWrite.h"
#include "tags/TagRead.h"
#include "tags/tests/CardOverSim.h"
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

namespace {

Bytes UriMessage(const std::string& uri)
{
    return ComposeNdefMessage({RecordRequest(ComposeKind::Uri, uri)}).bytes;
}

TEST(NdefLock, EveryKindEndsReadOnlyOverItsWholeNdefArea)
{
    const sim::CardKind kinds[] = {
        sim::CardKind::Ultralight,
        sim::CardKind::UltralightEv1Small,
        sim::CardKind::UltralightEv1Large,
        sim::CardKind::UltralightC,
        sim::CardKind::Ntag213,
        sim::CardKind::Ntag215,
        sim::CardKind::Ntag216,
    };
    for (const sim::CardKind kind : kinds) {
        CardOverSim rig;
        rig.Place(kind);
        const TagRead blank = ReadWholeTag(rig.workbench.Reader());
        ASSERT_TRUE(blank.Complete());
        SCOPED_TRACE(TagKindName(blank.pages));
        const NdefPlan write =
            PlanNdefWrite(blank.memory, {UriMessage("https://example.org"), true});
        ASSERT_EQ(write.error, NdefPlanOk);
        ASSERT_TRUE(WriteNdefPlanned(rig.workbench.Reader(), FirstUid, write).Complete());

        const TagRead card = ReadWholeTag(rig.workbench.Reader());
        const NdefLockPlan plan = PlanNdefLock(card.memory);
        ASSERT_EQ(plan.error, NdefLockOk);
        EXPECT_EQ(plan.readOnly.front(), 3);
        EXPECT_EQ(plan.readOnly.back(), plan.kind->userEnd - 1);
        for (const PlannedPage& p : plan.pages.pages)
            EXPECT_TRUE(p.oneWay) << p.page;
        EXPECT_TRUE(
            WritePlannedPages(rig.workbench.Reader(), FirstUid, plan.pages.pages).Complete());

        // The lock bits take effect at the next activation (REQA/WUPA).
        const TagRead locked = ReadWholeTag(rig.workbench.Reader());
        ASSERT_TRUE(locked.Complete());
        EXPECT_EQ(locked.memory.PageOrZeros(3)[3] & 0x0F, 0x0F); // CC byte 3, write access
        const LockMap map = DecodeLocks(plan.kind, locked.memory);
        for (int page = 3; page < plan.kind->userEnd; ++page)
            EXPECT_TRUE(map.pages.at(std::size_t(page)).locked) << "page " << page;
        sim::UltralightMemory& memory = rig.Memory();
        memory.Latch();
        EXPECT_EQ(memory.Write(plan.kind->userEnd - 1, Bytes{1, 2, 3, 4}),
                  sim::UltralightMemory::Result::Nak);
        EXPECT_EQ(memory.Write(4, Bytes{1, 2, 3, 4}), sim::UltralightMemory::Result::Nak);

        EXPECT_EQ(PlanNdefWrite(locked.memory, {UriMessage("https://example.org/b"), true}).error,
                  NdefWriteReadOnly);
        EXPECT_EQ(PlanNdefLock(locked.memory).error, NdefLockAlreadyLocked);
    }
}

// NTAG213 (datasheet, dynamic lock bytes at page 0x28): pages 16-39 take
// lock bits 0-11, two pages a bit (byte 0, byte 1 bits 0-3); the block-lock
// bits of byte 2 freeze two lock bits each: bits 0-5.
TEST(NdefLock, Ntag213DynamicLockBytesCoverPages16To39)
{
    CardOverSim rig;
    rig.Place(sim::CardKind::Ntag213);
    rig.Memory().SetPage(4, Bytes{0x03, 0x00, 0xFE, 0x00});
    const NdefLockPlan plan = PlanNdefLock(TagMemory(ReadWholeTag(rig.workbench.Reader()).memory));
    ASSERT_EQ(plan.error, NdefLockOk);
    ASSERT_EQ(plan.pages.pages.size(), 3u);
    EXPECT_EQ(plan.pages.pages[0].page, 3);
    EXPECT_EQ(plan.pages.pages[0].bytes, (std::array<std::uint8_t, 4>{0xE1, 0x10, 0x12, 0x0F}));
    EXPECT_EQ(plan.pages.pages[1].page, 0x28);
    EXPECT_EQ(plan.pages.pages[1].bytes[0], 0xFF);
    EXPECT_EQ(plan.pages.pages[1].bytes[1], 0x0F);
    EXPECT_EQ(plan.pages.pages[1].bytes[2], 0x3F);
    EXPECT_EQ(plan.pages.pages[2].page, 2);
    EXPECT_EQ(plan.pages.pages[2].bytes[2], 0xFF);
    EXPECT_EQ(plan.pages.pages[2].bytes[3], 0xFF);
}

TEST(NdefLock, ContentThatDoesNotVerifyIsNotLocked)
{
    CardOverSim rig;
    rig.Place(sim::CardKind::Ntag213);
    // The TLV claims 0x20 bytes, the record in it is 7: bytes after ME.
    rig.Memory().SetPage(4, Bytes{0x03, 0x20, 0xD1, 0x01});
    EXPECT_EQ(PlanNdefLock(TagMemory(ReadWholeTag(rig.workbench.Reader()).memory)).error,
              NdefLockNotVerified);
    rig.Memory().SetPage(3, Bytes{0x00, 0x00, 0x00, 0x00});
    EXPECT_EQ(PlanNdefLock(TagMemory(ReadWholeTag(rig.workbench.Reader()).memory)).error,
              NdefLockNotFormatted);
}

} // namespace
