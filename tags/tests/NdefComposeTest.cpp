// Messages composed for writing, byte by byte against the formats: the NDEF
// record header (MB, ME, SR, TNF), the URI identifier codes, the Text
// record's status byte, the Wi-Fi Simple Configuration attributes of a
// configuration token, a vCard 3.0 (RFC 2426) with its escapes; and what
// is refused.
#include "tags/NdefCompose.h"
#include "tags/NdefWrite.h"

#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {


NdefRecordRequest Request(ComposeKind kind, const std::string& content)
{
    NdefRecordRequest r;
    r.kind = kind;
    r.content = content;
    r.language = "en";
    return r;
}

TEST(NdefCompose, RecordsAreLaidOutAsTheFormatsSay)
{
    NdefRecordRequest wifi = Request(ComposeKind::Wifi, "Home");
    wifi.key = "12345678";
    NdefRecordRequest vcard = Request(ComposeKind::Vcard, "Doe, Jane");
    vcard.phone = "+49 30 1234";
    vcard.mail = "jane@example.org";
    NdefRecordRequest mime = Request(ComposeKind::Mime, "text/plain");
    mime.bytes = TextBytes("hi");

    // The credential: Network Index 1, SSID "Home", Authentication Type
    // 0x0020 (WPA2-Personal), Encryption Type 0x0008 (AES), the key, MAC
    // Address FF FF FF FF FF FF.
    const Bytes credential = Cat({{0x10, 0x26, 0x00, 0x01, 0x01},
                                  {0x10, 0x45, 0x00, 0x04},
                                  TextBytes("Home"),
                                  {0x10, 0x03, 0x00, 0x02, 0x00, 0x20},
                                  {0x10, 0x0F, 0x00, 0x02, 0x00, 0x08},
                                  {0x10, 0x27, 0x00, 0x08},
                                  TextBytes("12345678"),
                                  {0x10, 0x20, 0x00, 0x06, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}});
    const Bytes token = Cat({{0x10, 0x4A, 0x00, 0x01, 0x10},
                             {0x10, 0x0E, 0x00, std::uint8_t(credential.size())},
                             credential,
                             {0x10, 0x49, 0x00, 0x06, 0x00, 0x37, 0x2A, 0x00, 0x01, 0x20}});
    const std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe\\, Jane;;;;\r\n"
                             "FN:Doe\\, Jane\r\nTEL:+49 30 1234\r\nEMAIL:jane@example.org\r\n"
                             "END:VCARD\r\n";
    struct Case {
        const char* name;
        std::vector<NdefRecordRequest> records;
        Bytes message;
    };
    const Case cases[] = {
        // URI RTD: "https://" is identifier code 04.
        {"URI",
         {Request(ComposeKind::Uri, "https://example.org")},
         Cat({{0xD1, 0x01, 0x0C, 'U', 0x04}, TextBytes("example.org")})},
        // Text RTD: status byte 02 (UTF-8, language code of 2 bytes).
        {"Text",
         {Request(ComposeKind::Text, "Hi")},
         Cat({{0xD1, 0x01, 0x05, 'T', 0x02}, TextBytes("enHi")})},
        // Three records: MB on the first, ME on the last, SR on each.
        {"URI, Text and MIME in one message",
         {Request(ComposeKind::Uri, "tel:+4930"), Request(ComposeKind::Text, "Hi"), mime},
         Cat({{0x91, 0x01, 0x06, 'U', 0x05},
              TextBytes("+4930"),
              {0x11, 0x01, 0x05, 'T', 0x02},
              TextBytes("enHi"),
              {0x52, 0x0A, 0x02},
              TextBytes("text/plainhi")})},
        {"Wi-Fi",
         {wifi},
         Cat({{0xD2, 0x17, std::uint8_t(token.size())}, TextBytes("application/vnd.wfa.wsc"), token})},
        {"vCard",
         {vcard},
         Cat({{0xD2, 0x0A, std::uint8_t(card.size())}, TextBytes("text/vcard"), TextBytes(card)})},
        {"no records: the empty message", {}, {}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const ComposedMessage composed = ComposeNdefMessage(t.records);
        EXPECT_EQ(composed.error, NdefComposeOk);
        EXPECT_EQ(composed.bytes, t.message);
    }
}

TEST(NdefCompose, APayloadOf256BytesTakesTheLongForm)
{
    NdefRecordRequest mime = Request(ComposeKind::Mime, "application/x-a");
    mime.bytes = Bytes(256, 0xAB);
    const ComposedMessage composed = ComposeNdefMessage({mime});
    ASSERT_EQ(composed.error, NdefComposeOk);
    // MB ME, TNF 2, SR clear; type length 15; payload length 00 00 01 00.
    EXPECT_EQ(Bytes(composed.bytes.begin(), composed.bytes.begin() + 6),
              (Bytes{0xC2, 0x0F, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(composed.bytes.size(), 6u + 15u + 256u);
}

TEST(NdefCompose, WhatCannotBeWrittenIsRefusedWithTheRecordNamed)
{
    NdefRecordRequest shortKey = Request(ComposeKind::Wifi, "Home");
    shortKey.key = "1234567"; // WPA: 8 to 63 characters
    NdefRecordRequest hexKey = Request(ComposeKind::Wifi, "Home");
    hexKey.key = std::string(64, 'g'); // 64 characters are hex digits or nothing
    NdefRecordRequest openWithKey = Request(ComposeKind::Wifi, "Home");
    openWithKey.auth = WifiAuth::Open;
    openWithKey.key = "12345678";
    NdefRecordRequest longSsid = Request(ComposeKind::Wifi, std::string(33, 's'));
    longSsid.key = "12345678";
    NdefRecordRequest noLanguage = Request(ComposeKind::Text, "x");
    noLanguage.language.clear();
    NdefRecordRequest huge = Request(ComposeKind::Mime, "application/x-a");
    huge.bytes = Bytes(0xFFFF, 0x00);
    struct Case {
        const char* name;
        std::vector<NdefRecordRequest> records;
        int error;
        std::size_t record;
    };
    const Case cases[] = {
        {"an empty URI second",
         {Request(ComposeKind::Uri, "x"), Request(ComposeKind::Uri, "")},
         NdefComposeEmpty,
         1},
        {"a WPA key of 7 characters", {shortKey}, NdefComposeBadKey, 0},
        {"64 characters that are not hex", {hexKey}, NdefComposeBadKey, 0},
        {"a key for an open network", {openWithKey}, NdefComposeBadKey, 0},
        {"an SSID of 33 bytes", {longSsid}, NdefComposeBadSsid, 0},
        {"a media type without subtype",
         {Request(ComposeKind::Mime, "text")},
         NdefComposeBadMediaType,
         0},
        {"a media type with a space",
         {Request(ComposeKind::Mime, "text/pl ain")},
         NdefComposeBadMediaType,
         0},
        {"a Text record without language", {noLanguage}, NdefWriteBadLanguage, 0},
        {"past one TLV", {huge}, NdefComposeTooLong, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const ComposedMessage composed = ComposeNdefMessage(t.records);
        EXPECT_EQ(composed.error, t.error);
        EXPECT_EQ(composed.record, t.record);
        EXPECT_TRUE(composed.bytes.empty());
    }
    NdefRecordRequest hex = Request(ComposeKind::Wifi, "Home");
    hex.key = std::string(64, 'a');
    EXPECT_EQ(ComposeNdefMessage({hex}).error, NdefComposeOk);
}

// A message file is taken as it is when it decodes cleanly.
TEST(NdefCompose, AMessageFileIsCheckedAndTakenAsItIs)
{
    const Bytes uri = Cat({{0xD1, 0x01, 0x0C, 'U', 0x04}, TextBytes("example.org")});
    const ComposedMessage good = CheckedNdefMessage(uri);
    EXPECT_EQ(good.error, NdefComposeOk);
    EXPECT_EQ(good.bytes, uri);
    EXPECT_EQ(CheckedNdefMessage({}).error, NdefComposeOk);
    const Bytes cut(uri.begin(), uri.end() - 1); // the payload length runs past the end
    EXPECT_EQ(CheckedNdefMessage(cut).error, NdefComposeBadMessage);
    const Bytes noEnd = Cat({{0x91, 0x01, 0x0C, 'U', 0x04}, TextBytes("example.org")}); // ME clear
    EXPECT_EQ(CheckedNdefMessage(noEnd).error, NdefComposeBadMessage);
}

} // namespace
