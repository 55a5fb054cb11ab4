// The TLVs of a Type 2 tag's data area as the NFC Forum Type 2 Tag
// specification defines them, on public test images: Lock and Memory Control
// TLVs set bytes aside that the walk steps over, NULL TLVs are padding, a TLV
// of an unknown type is stepped over by its length; an empty message is the
// state of a tag formatted and not yet written; the data area ends with the
// kind's user memory; what the tag says is shown escaped.
#include "tags/NdefView.h"
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

// "01020304 05060708" as bytes.
Bytes Hex(const std::string& text)
{
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (c != ' ')
            digits += c;
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

const Tlv* FindTlv(const NdefContent& c, std::uint8_t tag)
{
    const auto it =
        std::find_if(c.tlvs.begin(), c.tlvs.end(), [tag](const Tlv& t) { return t.tag == tag; });
    return it == c.tlvs.end() ? nullptr : &*it;
}

bool AnyProblemRow(const NdefContent& c)
{
    const std::vector<NdefViewRow> rows = DescribeNdef(c);
    return std::any_of(rows.begin(), rows.end(), [](const NdefViewRow& r) { return r.problem; });
}

// The tag memories of nfcpy's Type 2 Tag tests (tests/test_tag_tt2.py,
// class TestNdef), page 0 on, with the NDEF message each must yield.
TEST(NdefTlvs, PublicTestImagesYieldTheirMessage)
{
    const struct {
        const char* name;
        Bytes memory;
        Bytes message;
        std::size_t tlvCount; // every TLV up to the message's end
    } cases[] = {
        {"read with all TLV types: NULL, Lock Control (2 lock bytes at 48), Memory Control "
         "(4 reserved bytes at 28), the message across both areas, Terminator",
         Hex("01020304 05060708 00000000 E110060f"
             "000103c0 10220203 70040200 ffffffff"
             "0313d500 10000102 03040506 0708090a"
             "ffff0b0c 0d0e0f00 fe000000 00000000"),
         Hex("d50010000102030405060708090a0b0c0d0e0f"), 7},
        {"read over unknown TLV: F0 of length 0 before the message",
         Hex("01020304 05060708 00000000 E1100100"
             "f0000303 d0000000 ffffffff ffffffff"),
         Hex("d00000"), 2},
        {"read invalid lock rsvd TLV: control TLVs of the wrong length are stepped over",
         Hex("01020304 05060708 00000000 E1100200"
             "0104ffff ffff0202 ffff0303 d00000fe"),
         Hex("d00000"), 3},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const NdefContent c = DecodeType2(TagMemory(t.memory));
        const Tlv* message = FindTlv(c, 0x03);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->value, t.message);
        EXPECT_LE(t.tlvCount, c.tlvs.size());
        for (const NdefFinding& f : c.findings)
            EXPECT_EQ(f.problem, NdefProblem::MissingTerminator) << NdefProblemText(f.problem);
    }

    // The areas the control TLVs of the first image set aside.
    const NdefContent all = DecodeType2(TagMemory(cases[0].memory));
    const Tlv* lock = FindTlv(all, 0x01);
    const Tlv* reserved = FindTlv(all, 0x02);
    ASSERT_TRUE(lock && reserved);
    EXPECT_EQ(lock->areaFirst, 48u);
    EXPECT_EQ(lock->areaSize, 2u);
    EXPECT_EQ(reserved->areaFirst, 28u);
    EXPECT_EQ(reserved->areaSize, 4u);
    EXPECT_TRUE(all.findings.empty());
}

TEST(NdefTlvs, AnInitialisedTagHoldsAnEmptyMessageAndNoProblem)
{
    const struct {
        const char* name;
        Bytes memory;
    } cases[] = {
        // NFC Forum Type 2 Tag: an initialised tag holds an empty NDEF Message TLV.
        {"03 00 FE", TagImage(16, {0xE1, 0x10, 0x06, 0x00}, {0x03, 0x00, 0xFE})},
        // NTAG213/215/216 datasheet, memory content at delivery: page 3
        // E1 10 12 00, pages 4-5 01 03 A0 0C 34 03 00 FE.
        {"NTAG213 as delivered",
         TagImage(45, {0xE1, 0x10, 0x12, 0x00}, {0x01, 0x03, 0xA0, 0x0C, 0x34, 0x03, 0x00, 0xFE})},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        const NdefContent c = DecodeType2(TagMemory(t.memory));
        EXPECT_TRUE(c.findings.empty());
        EXPECT_FALSE(AnyProblemRow(c));
        const std::vector<NdefViewRow> rows = DescribeNdef(c);
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const NdefViewRow& r) {
            return r.value.find("empty NDEF message (initialised)") != std::string::npos;
        }));
    }
    // The delivered Lock Control TLV names the NTAG213's dynamic lock bytes:
    // page 0x28 (byte 160), 12 lock bits, two bytes.
    const NdefContent ntag = DecodeType2(TagMemory(cases[1].memory));
    const Tlv* lock = FindTlv(ntag, 0x01);
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->areaFirst, 160u);
    EXPECT_EQ(lock->areaSize, 2u);
}

TEST(NdefTlvs, TheDataAreaEndsWithTheKindsUserMemory)
{
    // An NTAG213 (45 pages, user pages 4-39: 144 bytes) whose container
    // claims 872 bytes (6D), and a message TLV that runs on into the dynamic
    // lock and configuration pages.
    Bytes memory = TagImage(45, {0xE1, 0x10, 0x6D, 0x00}, Concat({0x03, 0xA0}, Bytes(0xA0, 'a')));
    const NdefContent c = DecodeType2(TagMemory(memory));
    EXPECT_EQ(c.dataAreaEnd, 160u);
    EXPECT_TRUE(c.Has(NdefProblem::DataAreaPastTag));
    EXPECT_TRUE(c.Has(NdefProblem::TlvLengthPastDataArea));
    ASSERT_FALSE(c.tlvs.empty());
    EXPECT_EQ(c.tlvs[0].value.size(), 144u - 2u);
    const std::vector<NdefViewRow> rows = DescribeNdef(c);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const NdefViewRow& r) {
        return r.problem
               && r.value.find("872 bytes claimed, 144 bytes of user memory") != std::string::npos;
    }));
}

TEST(NdefTlvs, TagTextIsShownWithItsControlAndFormatCharactersEscaped)
{
    // https://bank.example/ + U+202E (right-to-left override) + "txt.exe",
    // with an escape sequence (ESC [ 2 J) before it.
    const std::string tail = "bank.example/\x1B[2J\xE2\x80\xAEtxt.exe";
    Bytes record = {0xD1, 0x01, static_cast<std::uint8_t>(1 + tail.size()), 'U', 0x04};
    record.insert(record.end(), tail.begin(), tail.end());
    const Bytes tlv =
        Concat(Concat({0x03, static_cast<std::uint8_t>(record.size())}, record), {0xFE});
    const NdefContent c = DecodeType2(TagMemory(Ntag213(tlv)));
    const std::string shown = "https://bank.example/\\x1B[2J\\u202Etxt.exe";

    std::ostringstream all;
    for (const NdefViewRow& row : DescribeNdef(c))
        all << row.label << '\t' << row.value << '\n';
    EXPECT_NE(all.str().find(shown), std::string::npos) << all.str();
    EXPECT_EQ(all.str().find('\x1B'), std::string::npos);
    EXPECT_EQ(all.str().find("\xE2\x80\xAE"), std::string::npos);
    EXPECT_EQ(FirstRecordText(c), "URI record: " + shown);
}

} // namespace

// A data area without a Terminator TLV: the walk ends at the end of the
// area, and a complete NDEF Message TLV before it is the tag's message,
// with no problem reported (as nfcpy's Type 2 Tag reader takes it).
TEST(NdefTlvs, WithoutATerminatorTheWalkEndsAtTheAreaAndTheMessageStands)
{
    const Bytes uri = {0xD1, 0x01, 0x03, 'U', 0x01, 'a', 'b'};
    struct Case {
        const char* name;
        Bytes memory;
    };
    // A 16-page Ultralight, data area 48 bytes.
    Bytes full = Concat({0x03, 46, 0xD1, 0x01, 42, 'U', 0x00}, Bytes(41, 'x'));
    const Case cases[] = {
        {"the message, then NULL TLVs to the end",
         TagImage(16, {0xE1, 0x10, 0x06, 0x00}, Concat({0x03, 0x07}, uri))},
        {"a message filling the whole area", TagImage(16, {0xE1, 0x10, 0x06, 0x00}, full)},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const NdefContent c = DecodeType2(TagMemory(t.memory));
        const Tlv* message = FindTlv(c, 0x03);
        ASSERT_NE(message, nullptr);
        ASSERT_EQ(message->records.size(), 1u);
        EXPECT_EQ(message->records[0].kind, RecordKind::Uri);
        EXPECT_TRUE(c.findings.empty()) << NdefProblemText(c.findings.at(0).problem);
    }
}
