// NDEF writes pulled off the reader after every write in turn: the Type 2
// Tag operation rules ask that a tag torn at any point reads as its old
// message, the empty message, or the new one, never as a length over mixed
// bytes; and the write's outcome says which of them the tag holds.
#include "tags/NdefCompose.h"
#include "tags/NdefPlan.h"
#include "tags/TagRead.h"
#include "tags/tests/CardOverSim.h"
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A URI record for "https://orvanta.example/old" as the NFC Forum URI RTD
// encodes it: header D1 (MB ME SR, well-known), type length 1, payload
// length 21, type "U", identifier code 04 ("https://"), the rest.
Bytes OldMessageTlv()
{
    const std::string rest = "orvanta.example/old";
    Bytes tlv(7 + rest.size() + 1, 0x00);
    const std::uint8_t head[] = {0x03, std::uint8_t(4 + 1 + rest.size()), 0xD1,
                                 0x01, std::uint8_t(1 + rest.size()),     'U',
                                 0x04};
    std::copy(std::begin(head), std::end(head), tlv.begin());
    std::copy(rest.begin(), rest.end(), tlv.begin() + 7);
    tlv.back() = 0xFE;
    return tlv;
}

enum class Seen { Old, Empty, New, Other };

const char* Name(Seen seen)
{
    constexpr const char* names[] = {"old", "empty", "new", "other"};
    return names[static_cast<int>(seen)];
}

// The message of the first NDEF Message TLV, or nullopt when there is none.
std::optional<Bytes> MessageOf(const NdefContent& content)
{
    for (const Tlv& tlv : content.tlvs) {
        if (tlv.tag == 0x03)
            return tlv.value;
    }
    return std::nullopt;
}

Seen Classify(const std::vector<std::uint8_t>& memory, const std::optional<Bytes>& old,
              const Bytes& wanted)
{
    const NdefContent content = DecodeType2(TagMemory(memory));
    const std::optional<Bytes> message = content.cc.Formatted() ? MessageOf(content) : std::nullopt;
    const bool clean = content.findings.empty();
    if (message == old && (clean || !old))
        return Seen::Old;
    if (message && message->empty() && clean)
        return Seen::Empty;
    if (message == wanted && clean)
        return Seen::New;
    return Seen::Other;
}

Seen SeenOf(NdefOutcome outcome)
{
    switch (outcome) {
    case NdefOutcome::Old:
        return Seen::Old;
    case NdefOutcome::Empty:
        return Seen::Empty;
    case NdefOutcome::New:
        return Seen::New;
    case NdefOutcome::OldOrEmpty:
    case NdefOutcome::EmptyOrNew:
    case NdefOutcome::OldOrNew:
    case NdefOutcome::Unknown:
        break;
    }
    return Seen::Other;
}

NdefRecordRequest Uri(const std::string& uri)
{
    return RecordRequest(ComposeKind::Uri, uri);
}

NdefRecordRequest Text(const std::string& text)
{
    return RecordRequest(ComposeKind::Text, text);
}

struct TearCase {
    const char* name;
    sim::CardKind kind;
    bool blank; // page 3 zero: a new container, written last; else the old message on it
    std::vector<NdefRecordRequest> records;
};

TEST(NdefTear, EveryTornTagReadsOldEmptyOrNewAndTheOutcomeSaysWhich)
{
    const TearCase cases[] = {
        {"NTAG213, one-byte length",
         sim::CardKind::Ntag213,
         false,
         {Uri("https://orvanta.example/" + std::string(40, 'n')), Text("new")}},
        {"NTAG215, three-byte length",
         sim::CardKind::Ntag215,
         false,
         {Uri("https://orvanta.example/" + std::string(300, 'n'))}},
        {"NTAG216, as long as the old message: page 4 the same before and after",
         sim::CardKind::Ntag216,
         false,
         {Uri("https://orvanta.example/new")}},
        {"MIFARE Ultralight, blank page 3",
         sim::CardKind::Ultralight,
         true,
         {Uri("https://orvanta.example/" + std::string(12, 'n'))}},
    };
    const Bytes oldTlv = OldMessageTlv();
    for (const TearCase& t : cases) {
        SCOPED_TRACE(t.name);
        const ComposedMessage wanted = ComposeNdefMessage(t.records);
        ASSERT_EQ(wanted.error, NdefComposeOk);
        const std::optional<Bytes> old =
            t.blank ? std::nullopt
                    : std::optional<Bytes>(Bytes(oldTlv.begin() + 2, oldTlv.end() - 1));
        std::size_t writes = 0;
        for (std::size_t pull = 0;; ++pull) {
            SCOPED_TRACE("pulled after " + std::to_string(pull) + " writes");
            CardOverSim rig;
            sim::UltralightMemory& memory = rig.Place(t.kind);
            for (std::size_t i = 0; !t.blank && i < oldTlv.size(); i += 4) {
                Bytes page(oldTlv.begin() + long(i),
                           oldTlv.begin() + long(std::min(i + 4, oldTlv.size())));
                page.resize(4, 0x00);
                memory.SetPage(4 + int(i / 4), page);
            }
            const TagRead card = ReadWholeTag(rig.workbench.Reader());
            ASSERT_TRUE(card.Complete());
            ASSERT_EQ(DecodeType2(card.memory).cc.Formatted(), !t.blank);
            const NdefPlan plan = PlanNdefWrite(card.memory, {wanted.bytes, true});
            ASSERT_EQ(plan.error, NdefPlanOk);
            writes = plan.pages.pages.size();
            if (pull > writes)
                break;
            if (pull < writes)
                rig.device.Board().PullAfterWrites(FirstUid, int(pull));
            const WriteReport report = WriteNdefPlanned(rig.workbench.Reader(), FirstUid, plan);
            const sim::Card* left =
                pull < writes ? rig.device.Board().Pulled() : rig.device.Board().FindCard(FirstUid);
            ASSERT_NE(left, nullptr);
            const Seen seen =
                Classify(CardOverSim::Readable(*left->Ultralight()), old, wanted.bytes);
            if (pull == writes)
                EXPECT_STREQ(Name(seen), Name(Seen::New));
            else
                EXPECT_TRUE(seen == Seen::Old || seen == Seen::Empty) << Name(seen);
            EXPECT_STREQ(Name(SeenOf(NdefWriteOutcome(plan, report))), Name(seen));
        }
        EXPECT_GT(writes, 2u);
    }
}

// The order itself: page 4 first with the length cleared (03 00 FE 00, a
// write of its own), the message's other pages, page 4 with the length last.
TEST(NdefTear, TheLengthIsClearedFirstAndSetLast)
{
    CardOverSim rig;
    rig.Place(sim::CardKind::Ntag213);
    const Bytes oldTlv = OldMessageTlv();
    for (std::size_t i = 0; i < oldTlv.size(); i += 4) {
        Bytes page(oldTlv.begin() + long(i), oldTlv.begin() + long(std::min(i + 4, oldTlv.size())));
        page.resize(4, 0x00);
        rig.Memory().SetPage(4 + int(i / 4), page);
    }
    const TagRead card = ReadWholeTag(rig.workbench.Reader());
    const ComposedMessage message = ComposeNdefMessage({Uri("https://orvanta.example/a-new-one")});
    const NdefPlan plan = PlanNdefWrite(card.memory, {message.bytes, true});
    ASSERT_EQ(plan.error, NdefPlanOk);
    const std::vector<PlannedPage>& pages = plan.pages.pages;
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front().page, 4);
    EXPECT_EQ(pages.front().bytes, (std::array<std::uint8_t, 4>{0x03, 0x00, 0xFE, 0x00}));
    EXPECT_EQ(pages.back().page, 4);
    // TLV 03, length: header 4 + code 1 + "orvanta.example/a-new-one" 25.
    EXPECT_EQ(pages.back().bytes, (std::array<std::uint8_t, 4>{0x03, 30, 0xD1, 0x01}));
    for (std::size_t i = 1; i + 1 < pages.size(); ++i)
        EXPECT_GT(pages[i].page, 4);
    // The TLV takes 33 bytes with its Terminator: pages 4-12, of which 6-8
    // hold "orvanta.example/" in both messages.
    EXPECT_EQ(PageListText(plan.PageNumbers()), "4-5, 9-12");

    // A formatted tag's empty message (03 00 FE) needs no clearing, and its
    // length still comes last.
    rig.Memory().SetPage(4, Bytes{0x03, 0x00, 0xFE, 0x00});
    const NdefPlan fresh = PlanNdefWrite(TagMemory(ReadWholeTag(rig.workbench.Reader()).memory),
                                         {message.bytes, true});
    EXPECT_EQ(fresh.lengthCleared, -1);
    ASSERT_FALSE(fresh.pages.pages.empty());
    EXPECT_EQ(fresh.pages.pages.front().page, 5);
    EXPECT_EQ(fresh.pages.pages.back().page, 4);
}

// A stop asked for (SIGINT on the command line) finishes the page in flight
// and sends nothing after it: the message's length is never set over pages
// the write did not reach, so the tag holds the empty message.
TEST(NdefTear, AStopMidwayLeavesTheEmptyMessage)
{
    CardOverSim rig;
    rig.Place(sim::CardKind::Ntag213);
    const Bytes oldTlv = OldMessageTlv();
    for (std::size_t i = 0; i < oldTlv.size(); i += 4) {
        Bytes page(oldTlv.begin() + long(i), oldTlv.begin() + long(std::min(i + 4, oldTlv.size())));
        page.resize(4, 0x00);
        rig.Memory().SetPage(4 + int(i / 4), page);
    }
    const TagRead card = ReadWholeTag(rig.workbench.Reader());
    const ComposedMessage message =
        ComposeNdefMessage({Uri("https://orvanta.example/" + std::string(40, 's'))});
    const NdefPlan plan = PlanNdefWrite(card.memory, {message.bytes, true});
    ASSERT_EQ(plan.error, NdefPlanOk);
    ASSERT_GT(plan.pages.pages.size(), 3u);
    int asked = 0;
    const WriteReport report = WriteNdefPlanned(rig.workbench.Reader(), FirstUid, plan, {},
                                                [&asked] { return ++asked > 2; });
    EXPECT_TRUE(report.stopped);
    EXPECT_EQ(report.written.size(), 2u);
    ASSERT_FALSE(report.notReached.empty());
    EXPECT_EQ(report.notReached.back(), 4) << "the length is not set";
    EXPECT_STREQ(Name(SeenOf(NdefWriteOutcome(plan, report))), Name(Seen::Empty));
    EXPECT_STREQ(Name(Classify(CardOverSim::Readable(rig.Memory()), std::nullopt, message.bytes)),
                 Name(Seen::Empty));
}

} // namespace
