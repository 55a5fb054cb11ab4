#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// One short well-known record with MB and ME in one NDEF Message TLV.
Bytes MessageTlv(const std::string& type, const Bytes& payload)
{
    Bytes record = Concat({0xD1, std::uint8_t(type.size()), std::uint8_t(payload.size())},
                          Concat(Text(type), payload));
    return Concat(Concat({0x03, std::uint8_t(record.size())}, record), {0xFE});
}

TEST(NdefCapabilityContainer, DecodesMagicVersionSizeAndAccess)
{
    const NdefContent c = DecodeType2(TagMemory(TagImage(135, {0xE1, 0x10, 0x3E, 0x0F}, {0xFE})));
    EXPECT_TRUE(c.cc.Formatted());
    EXPECT_EQ(c.cc.version, 0x10);
    EXPECT_EQ(c.cc.dataAreaSize, 496u);
    EXPECT_EQ(c.cc.readAccess, 0x0);
    EXPECT_EQ(c.cc.writeAccess, 0xF);
    EXPECT_TRUE(c.cc.ReadOnly());
    EXPECT_TRUE(c.findings.empty());
}

TEST(NdefCapabilityContainer, BlankTagIsNotFormattedAndHasNoTlvs)
{
    const NdefContent c =
        DecodeType2(TagMemory(TagImage(16, {0x00, 0x00, 0x00, 0x00}, {0x03, 0x05})));
    EXPECT_FALSE(c.cc.Formatted());
    EXPECT_TRUE(c.Has(NdefProblem::NotFormatted));
    EXPECT_TRUE(c.tlvs.empty());
}

struct UriCase {
    std::uint8_t code;
    std::string rest;
    std::string uri;
};

class NdefUri : public ::testing::TestWithParam<UriCase> {};

TEST_P(NdefUri, PrefixAndRestMakeTheUri)
{
    const UriCase& u = GetParam();
    const NdefContent c =
        DecodeType2(TagMemory(Ntag213(MessageTlv("U", Concat({u.code}, Text(u.rest))))));
    ASSERT_EQ(c.tlvs.size(), 2u);
    EXPECT_EQ(c.tlvs[0].tag, 0x03);
    EXPECT_EQ(c.tlvs[1].tag, 0xFE);
    ASSERT_EQ(c.tlvs[0].records.size(), 1u);
    const NdefRecord& r = c.tlvs[0].records[0];
    EXPECT_TRUE(r.messageBegin && r.messageEnd && r.shortRecord);
    EXPECT_FALSE(r.chunked || r.idPresent);
    EXPECT_EQ(r.tnf, 1);
    EXPECT_EQ(r.type, "U");
    EXPECT_EQ(r.payloadLength, 1 + u.rest.size());
    EXPECT_EQ(r.kind, RecordKind::Uri);
    EXPECT_EQ(r.uri, u.uri);
    EXPECT_TRUE(c.findings.empty());
}

INSTANTIATE_TEST_SUITE_P(Prefixes, NdefUri,
                         ::testing::Values(UriCase{0x00, "geo:1,2", "geo:1,2"},
                                           UriCase{0x01, "example.com", "http://www.example.com"},
                                           UriCase{0x04, "example.org/a", "https://example.org/a"},
                                           UriCase{0x05, "+4930123", "tel:+4930123"},
                                           UriCase{0x06, "a@b.c", "mailto:a@b.c"},
                                           UriCase{0x1D, "/tmp/x", "file:///tmp/x"},
                                           UriCase{0x23, "sn:x", "urn:nfc:sn:x"}));

TEST(NdefUri, CodePastTheTableIsReportedAndTheRestKept)
{
    const NdefContent c =
        DecodeType2(TagMemory(Ntag213(MessageTlv("U", Concat({0x24}, Text("abc"))))));
    EXPECT_TRUE(c.Has(NdefProblem::UnknownUriPrefix));
    EXPECT_EQ(c.tlvs.at(0).records.at(0).uri, "abc");
}

TEST(NdefText, Utf8AndUtf16WithLanguage)
{
    struct Case {
        Bytes payload;
        bool utf16;
        std::string language, text;
    } cases[] = {
        {Concat({0x02}, Text("enHello")), false, "en", "Hello"},
        {Concat({0x05}, Text("de-DEGr\xC3\xBC\xC3\x9F")), false, "de-DE", "Gr\xC3\xBC\xC3\x9F"},
        {{0x82, 'f', 'r', 0x00, 'A', 0x00, 0xE9}, true, "fr", "A\xC3\xA9"},
        {{0x82, 'e', 'n', 0xFF, 0xFE, 'h', 0x00, 'i', 0x00}, true, "en", "hi"},
        {{0x82, 'j', 'a', 0xD8, 0x3D, 0xDE, 0x00}, true, "ja", "\xF0\x9F\x98\x80"},
    };
    for (const Case& t : cases) {
        const NdefContent c = DecodeType2(TagMemory(Ntag213(MessageTlv("T", t.payload))));
        const NdefRecord& r = c.tlvs.at(0).records.at(0);
        EXPECT_EQ(r.kind, RecordKind::Text);
        EXPECT_EQ(r.utf16, t.utf16);
        EXPECT_EQ(r.language, t.language);
        EXPECT_EQ(r.text, t.text);
        EXPECT_TRUE(c.findings.empty());
    }
}

TEST(NdefSmartPoster, NestedUriAndTitle)
{
    const Bytes uri = Concat({0x91, 0x01, 0x08, 'U', 0x04}, Text("a.com/x"));
    const Bytes title = Concat({0x51, 0x01, 0x07, 'T', 0x02}, Text("enSale"));
    const NdefContent c = DecodeType2(TagMemory(Ntag213(MessageTlv("Sp", Concat(uri, title)))));
    const NdefRecord& r = c.tlvs.at(0).records.at(0);
    EXPECT_EQ(r.kind, RecordKind::SmartPoster);
    EXPECT_EQ(r.type, "Sp");
    EXPECT_EQ(r.uri, "https://a.com/x");
    EXPECT_EQ(r.text, "Sale");
    EXPECT_EQ(r.language, "en");
    EXPECT_TRUE(c.findings.empty());
}

TEST(NdefRecords, OtherTypesKeepTypeIdAndSizeAndMessagesHoldSeveral)
{
    // A MIME record with an id, then a long-form (non-SR) external record.
    const Bytes mime = Concat({0x9A, 0x0A, 0x03, 0x01}, Text("text/plainIabc"));
    const Bytes ext = Concat({0x44, 0x05, 0x00, 0x00, 0x00, 0x02}, Text("a.b:cxy"));
    const Bytes message = Concat(mime, ext);
    const Bytes tlv = Concat(Concat({0x03, std::uint8_t(message.size())}, message), {0xFE});
    const NdefContent c = DecodeType2(TagMemory(Ntag213(tlv)));
    const auto& records = c.tlvs.at(0).records;
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].tnf, 2);
    EXPECT_EQ(records[0].type, "text/plain");
    EXPECT_EQ(records[0].id, Bytes{'I'});
    EXPECT_EQ(records[0].payloadLength, 3u);
    EXPECT_EQ(records[0].kind, RecordKind::Mime);
    EXPECT_EQ(records[0].fields.at(0).value, "abc");
    EXPECT_FALSE(records[1].shortRecord);
    EXPECT_TRUE(records[1].messageEnd);
    EXPECT_EQ(records[1].tnf, 4);
    EXPECT_EQ(records[1].type, "a.b:c");
    EXPECT_EQ(records[1].payloadLength, 2u);
    EXPECT_EQ(records[1].kind, RecordKind::External);
    EXPECT_TRUE(c.findings.empty());
}

TEST(NdefTlvs, LockMemoryControlAndNullBeforeAThreeByteLengthMessage)
{
    // The control TLVs set aside bytes 480-481 (lock bits: page 15 of 32
    // bytes, 16 bits) and 484-491 (8 reserved bytes from page 15, byte 4):
    // behind the message, inside the data area.
    Bytes payload = {0x00};
    payload.resize(300, 'x');
    const Bytes record = Concat({0xC1, 0x01, 0x00, 0x00, 0x01, 0x2C, 'U'}, payload);
    Bytes data = {0x01, 0x03, 0xF0, 0x10, 0x35, 0x02, 0x03, 0xF4, 0x08, 0x05, 0x00};
    data = Concat(data, {0x03, 0xFF, 0x01, std::uint8_t(record.size() - 256)});
    data = Concat(Concat(data, record), {0xFE});
    const NdefContent c = DecodeType2(TagMemory(TagImage(135, {0xE1, 0x10, 0x3E, 0x00}, data)));
    ASSERT_EQ(c.tlvs.size(), 5u);
    EXPECT_EQ(c.tlvs[0].tag, 0x01);
    EXPECT_EQ(c.tlvs[0].value, (Bytes{0xF0, 0x10, 0x35}));
    EXPECT_EQ(c.tlvs[0].areaFirst, 480u);
    EXPECT_EQ(c.tlvs[0].areaSize, 2u);
    EXPECT_EQ(c.tlvs[1].tag, 0x02);
    EXPECT_EQ(c.tlvs[1].offset, NdefDataAreaStart + 5);
    EXPECT_EQ(c.tlvs[1].areaFirst, 484u);
    EXPECT_EQ(c.tlvs[1].areaSize, 8u);
    EXPECT_EQ(c.tlvs[2].tag, 0x00);
    EXPECT_EQ(c.tlvs[3].tag, 0x03);
    EXPECT_EQ(c.tlvs[3].length, record.size());
    EXPECT_EQ(c.tlvs[3].records.at(0).uri, std::string(299, 'x'));
    EXPECT_EQ(c.tlvs[4].tag, 0xFE);
    EXPECT_TRUE(c.findings.empty());
}

} // namespace
