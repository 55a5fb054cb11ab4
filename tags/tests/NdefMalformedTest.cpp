// Malformed tag content: each case names what is wrong, and the decoder
// keeps what it could read before that point.
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

namespace {

struct MalformedCase {
    const char* name;
    Bytes memory;
    NdefProblem problem;
};

// A 16-page Ultralight with a 48-byte data area, exactly filling the tag.
Bytes Ultralight(const Bytes& data)
{
    return TagImage(16, {0xE1, 0x10, 0x06, 0x00}, data);
}

const Bytes UriRecord = {0xD1, 0x01, 0x03, 'U', 0x01, 'a', 'b'};

TEST(NdefMalformed, EachProblemIsReportedAsWhatItIs)
{
    const MalformedCase cases[] = {
        {"memory shorter than the CC", Bytes(14, 0x00), NdefProblem::MemoryTooShort},
        {"message length past the tag", Ultralight({0x03, 0x40, 0xD1}),
         NdefProblem::TlvLengthPastTag},
        {"3-byte length past the tag", Ultralight({0x03, 0xFF, 0x01, 0x00}),
         NdefProblem::TlvLengthPastTag},
        {"length past the data area", TagImage(45, {0xE1, 0x10, 0x02, 0x00}, {0x03, 0x20}),
         NdefProblem::TlvLengthPastDataArea},
        {"lock control past the data area",
         TagImage(45, {0xE1, 0x10, 0x01, 0x00}, {0x00, 0x00, 0x00, 0x01, 0x05, 0, 0, 0}),
         NdefProblem::TlvLengthPastDataArea},
        {"data area larger than the tag", TagImage(16, {0xE1, 0x10, 0x12, 0x00}, {0xFE}),
         NdefProblem::DataAreaPastTag},
        {"only NULL TLVs", Ultralight({}), NdefProblem::MissingTerminator},
        {"tag at the data area's end",
         TagImage(45, {0xE1, 0x10, 0x01, 0x00}, {0, 0, 0, 0, 0, 0, 0, 0x03}),
         NdefProblem::TlvLengthMissing},
        {"chunked record", Ultralight({0x03, 0x07, 0xB1, 0x01, 0x03, 'U', 0x01, 'a', 'b', 0xFE}),
         NdefProblem::ChunkedRecord},
        {"payload past the message", Ultralight({0x03, 0x05, 0xD1, 0x01, 0x09, 'U', 0x01, 0xFE}),
         NdefProblem::RecordPastMessage},
        {"long payload length past the message",
         Ultralight({0x03, 0x07, 0xC1, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 'U', 0xFE}),
         NdefProblem::RecordPastMessage},
        {"no ME record", Ultralight({0x03, 0x07, 0x91, 0x01, 0x03, 'U', 0x01, 'a', 'b', 0xFE}),
         NdefProblem::MissingMessageEnd},
        {"no MB on the first record",
         Ultralight({0x03, 0x07, 0x51, 0x01, 0x03, 'U', 0x01, 'a', 'b', 0xFE}),
         NdefProblem::MissingMessageBegin},
        {"bytes after ME", Ultralight(Concat(Concat({0x03, 0x08}, UriRecord), {0x00, 0xFE})),
         NdefProblem::BytesAfterMessageEnd},
        {"text language past the payload",
         Ultralight({0x03, 0x06, 0xD1, 0x01, 0x02, 'T', 0x05, 'e', 0xFE}),
         NdefProblem::BadTextRecord},
    };
    for (const MalformedCase& t : cases) {
        const NdefContent c = DecodeType2(TagMemory(t.memory));
        EXPECT_TRUE(c.Has(t.problem)) << t.name;
    }
}

TEST(NdefMalformed, WhatPrecedesTheFaultIsKept)
{
    // A good message, then a second TLV whose length runs past the tag.
    const Bytes data = Concat(Concat({0x03, 0x07}, UriRecord), {0x03, 0x30});
    const NdefContent c = DecodeType2(TagMemory(Ultralight(data)));
    ASSERT_EQ(c.tlvs.size(), 2u);
    EXPECT_EQ(c.tlvs[0].records.at(0).uri, "http://www.ab");
    EXPECT_EQ(c.tlvs[1].length, 0x30u);
    EXPECT_EQ(c.tlvs[1].value.size(), 48u - 11u); // what lies inside the data area
    ASSERT_EQ(c.findings.size(), 1u);
    EXPECT_EQ(c.findings[0].problem, NdefProblem::TlvLengthPastTag);
    EXPECT_EQ(c.findings[0].offset, NdefDataAreaStart + 9);
}

TEST(NdefMalformed, ChunkedRecordKeepsItsFlagsAndIsNotDecoded)
{
    const NdefContent c = DecodeType2(
        TagMemory(Ultralight({0x03, 0x07, 0xB1, 0x01, 0x03, 'U', 0x01, 'a', 'b', 0xFE})));
    const NdefRecord& r = c.tlvs.at(0).records.at(0);
    EXPECT_TRUE(r.chunked);
    EXPECT_EQ(r.kind, RecordKind::Other);
    EXPECT_TRUE(r.uri.empty());
}

TEST(NdefMalformed, SmartPostersNestedWithoutEndStopAtALimit)
{
    // Smart Posters eight deep around an empty URI record: the depth guard
    // stops the descent with a finding.
    Bytes message = {0xD1, 0x01, 0x00, 'U'};
    for (int i = 0; i < 8; ++i)
        message = Concat({0xD1, 0x02, std::uint8_t(message.size()), 'S', 'p'}, message);
    const Bytes tlv = Concat(Concat({0x03, std::uint8_t(message.size())}, message), {0xFE});
    const NdefContent c = DecodeType2(TagMemory(Ntag213(tlv)));
    EXPECT_TRUE(c.Has(NdefProblem::NestingTooDeep));
}

} // namespace
