// A batch over the in-process board: tags placed and taken away one after
// the other, each written, read back and checked; the tags it must not
// write are skipped or refused and the run goes on.
#include "production/BatchRun.h"
#include "tags/Ndef.h"
#include "tags/NdefPlan.h"
#include "tags/NdefWrite.h"
#include "tags/tests/CardOverSim.h"

#include <gtest/gtest.h>

namespace {

const sim::Bytes UidB{0x04, 0xB0, 0x22, 0x33, 0x44, 0x55, 0x66};
const sim::Bytes UidC{0x04, 0xC0, 0x22, 0x33, 0x44, 0x55, 0x66};

// What page 4 on holds after a URI record for https://<rest> was written:
// the NDEF Message TLV 03 (its length), the record as the NFC Forum URI RTD
// encodes it (header D1: MB ME SR, well-known; type length 1; payload length;
// type "U"; identifier code 04 for "https://"; the rest) and the Terminator
// TLV FE.
std::vector<std::uint8_t> UriTlv(const std::string& rest)
{
    std::vector<std::uint8_t> tlv = {
        0x03, std::uint8_t(5 + rest.size()), 0xD1, 0x01, std::uint8_t(1 + rest.size()), 'U', 0x04};
    tlv.insert(tlv.end(), rest.begin(), rest.end());
    tlv.push_back(0xFE);
    return tlv;
}

class Batch : public ::testing::Test, public CardOverSim {
protected:
    std::optional<BatchTagResult> Step(BatchRun& run) { return run.Step(workbench.Reader()); }

    std::vector<std::uint8_t> DataArea(const sim::Bytes& uid, std::size_t bytes)
    {
        const std::vector<std::uint8_t> all = Readable(Memory(uid));
        return {all.begin() + 16, all.begin() + 16 + static_cast<long>(bytes)};
    }
};

TEST_F(Batch, EachTagInTurnGetsItsNumberAndUid)
{
    BatchJob job;
    job.pattern = "https://orvanta.example/t/{n:03}?u={uid}";
    job.start = 5;
    job.count = 3;
    BatchRun run(job);

    EXPECT_FALSE(Step(run)) << "no tag yet";
    Place(sim::CardKind::Ntag213);
    std::optional<BatchTagResult> a = Step(run);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->outcome, BatchOutcome::Verified);
    EXPECT_EQ(a->number, 5u);
    EXPECT_EQ(a->content, "https://orvanta.example/t/005?u=04A1B2C3D4E5F6");
    const auto tlv = UriTlv("orvanta.example/t/005?u=04A1B2C3D4E5F6");
    EXPECT_EQ(DataArea(FirstUid, tlv.size()), tlv);
    EXPECT_TRUE(run.WaitingForRemoval());
    EXPECT_FALSE(Step(run)) << "the same tag, still in the field";

    Remove();
    Place(sim::CardKind::Ntag213, UidB);
    std::optional<BatchTagResult> b = Step(run);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->outcome, BatchOutcome::Verified);
    EXPECT_EQ(b->content, "https://orvanta.example/t/006?u=04B02233445566");

    Remove(UidB);
    Place(sim::CardKind::Ntag213); // the first tag once more
    std::optional<BatchTagResult> again = Step(run);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->outcome, BatchOutcome::Skipped);
    EXPECT_EQ(again->reason, BatchReason::WrittenThisRun);
    EXPECT_EQ(again->number, 7u) << "a skipped tag takes no number";

    Remove();
    Place(sim::CardKind::Ntag213, UidC);
    std::optional<BatchTagResult> c = Step(run);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->outcome, BatchOutcome::Verified);
    EXPECT_EQ(c->number, 7u);
    EXPECT_TRUE(run.Done());
    EXPECT_EQ(run.TagsWritten(), 3u);
    Remove(UidC);
    Place(sim::CardKind::Ntag213, SecondUid);
    EXPECT_FALSE(Step(run)) << "three tags were asked for";
}

TEST_F(Batch, TagsThatCannotTakeTheContentAreRefusedAndTheRunGoesOn)
{
    BatchJob job;
    // A 47-character URI after its "https://": the record takes 52 bytes,
    // with the TLV's type and length and the Terminator 55, past the 48
    // bytes of a MIFARE Ultralight's user memory (MF0ICU1: pages 4-15).
    job.pattern = "https://orvanta.example/a-long-path/{n:019}";
    BatchRun run(job);

    ASSERT_EQ(device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, {1, 2, 3, 4})),
              sim::PlaceResult::Placed);
    std::optional<BatchTagResult> classic = Step(run);
    ASSERT_TRUE(classic);
    EXPECT_EQ(classic->outcome, BatchOutcome::Refused);
    EXPECT_EQ(classic->reason, BatchReason::NotType2);
    device.Board().RemoveCard(sim::Bytes{1, 2, 3, 4});

    // Blank: no capability container, and none may be written (one-way).
    Place(sim::CardKind::Ultralight);
    std::optional<BatchTagResult> blank = Step(run);
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->outcome, BatchOutcome::Refused);
    EXPECT_EQ(blank->planError, NdefPlanNeedsContainer);
    Remove();
    EXPECT_FALSE(Step(run)) << "the field is empty";
    // The same tag again, formatted now (E1 10 06 00: 48 bytes).
    Place(sim::CardKind::Ultralight);
    Memory().SetPage(3, std::array<std::uint8_t, 4>{0xE1, 0x10, 0x06, 0x00});
    std::optional<BatchTagResult> small = Step(run);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->outcome, BatchOutcome::Refused);
    EXPECT_EQ(small->planError, NdefWriteDoesNotFit);
    Remove();
    EXPECT_FALSE(Step(run));

    // Pages 4 and 5 locked by their static lock bits (page 2 byte 2, bits 4-5).
    sim::UltralightMemory& locked = Place(sim::CardKind::Ntag213);
    ASSERT_EQ(locked.Write(2, std::array<std::uint8_t, 4>{0, 0, 0x30, 0}),
              sim::UltralightMemory::Result::Ok);
    locked.Latch();
    std::optional<BatchTagResult> refused = Step(run);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, BatchOutcome::Refused);
    EXPECT_EQ(refused->planError, NdefPlanLocked);
    Remove();
    EXPECT_FALSE(Step(run));

    Place(sim::CardKind::Ntag213, UidB);
    std::optional<BatchTagResult> good = Step(run);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->outcome, BatchOutcome::Verified);
    EXPECT_EQ(good->number, 1u) << "refused tags take no number";
}

TEST_F(Batch, ATagHoldingTheContentAlreadyIsNotWritten)
{
    BatchJob job;
    job.pattern = "https://orvanta.example/same";
    Place(sim::CardKind::Ntag213);
    {
        BatchRun first(job);
        std::optional<BatchTagResult> written = Step(first);
        ASSERT_TRUE(written);
        ASSERT_EQ(written->outcome, BatchOutcome::Verified);
    }
    BatchRun second(job);
    std::optional<BatchTagResult> skipped = Step(second);
    ASSERT_TRUE(skipped);
    EXPECT_EQ(skipped->outcome, BatchOutcome::Skipped);
    EXPECT_EQ(skipped->reason, BatchReason::HoldsContent);
    EXPECT_TRUE(skipped->report.written.empty());
}

// NFC Forum Type 2 Tag Operation, the transition to READ-ONLY: the
// capability container's write access byte set to 0Fh and the lock bits
// set; the tag then refuses writes to its data area.
TEST_F(Batch, LockMakesEachVerifiedTagReadOnly)
{
    BatchJob job;
    job.pattern = "https://orvanta.example/{n}";
    job.lock = true;
    sim::UltralightMemory& tag = Place(sim::CardKind::Ntag213);
    BatchRun run(job);
    std::optional<BatchTagResult> result = Step(run);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->outcome, BatchOutcome::Locked);
    EXPECT_EQ(tag.Page(3)[3], 0x0F);
    tag.Latch();
    EXPECT_EQ(tag.Write(4, std::array<std::uint8_t, 4>{1, 2, 3, 4}),
              sim::UltralightMemory::Result::Nak);
    EXPECT_EQ(tag.Write(0x27, std::array<std::uint8_t, 4>{1, 2, 3, 4}),
              sim::UltralightMemory::Result::Nak)
        << "the last user page, locked by the dynamic lock bits";
}

TEST_F(Batch, CsvRowsGiveEachTagItsColumnsUntilTheyRunOut)
{
    BatchJob job;
    job.content = BatchContent::Text;
    job.pattern = "{name} ({n})";
    job.rows = {{{"name", "Hall A"}}, {{"name", "Hall B"}}};
    BatchRun run(job);
    const sim::Bytes uids[] = {FirstUid, UidB};
    const char* expected[] = {"Hall A (1)", "Hall B (2)"};
    for (int i = 0; i < 2; ++i) {
        Place(sim::CardKind::Ntag213, uids[i]);
        std::optional<BatchTagResult> result = Step(run);
        ASSERT_TRUE(result) << i;
        EXPECT_EQ(result->outcome, BatchOutcome::Verified) << i;
        EXPECT_EQ(result->content, expected[i]);
        Remove(uids[i]);
    }
    EXPECT_TRUE(run.Done());
}

} // namespace
