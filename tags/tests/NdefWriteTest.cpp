/*
 * Builds URI and Text messages as page images for a tag described by its capability container,
 * then decodes them again to compare. Round trips lay the image into tag memory from page 4 on,
 * through WrittenTag or TagImage, and read it back with DecodeType2. The other tests pin the
 * refusals and the container made for a blank tag. An image's error is asserted before its pages
 * are used.
 */
#include "tags/NdefWrite.h"
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Byte 2 gives the data area in units of 8 bytes: 0x12 is 18, so 144 bytes, pages 4 to 39.
const CapabilityContainer Ntag213Cc = ReadCapabilityContainer(Bytes{0xE1, 0x10, 0x12, 0x00}.data());

// The tag after writing `image` from page 4 of an NTAG213.
NdefContent WrittenTag(const NdefImage& image)
{
    Bytes memory = Ntag213({});
    TagMemory tag(memory);
    // EXPECT, since ASSERT returns without a value and can't stand in a function returning
    // NdefContent.
    EXPECT_TRUE(tag.SetPages(4, image.pages));
    return DecodeType2(tag);
}

TEST(NdefWrite, UriRoundTripsWithTheLongestPrefix)
{
    const struct {
        std::string uri;
        std::uint8_t code;
    } cases[] = {
        {"https://www.example.com/p", 0x02},
        {"https://example.com", 0x04},
        {"http://x", 0x03},
        {"tel:+1", 0x05},
        {"urn:nfc:sn:1", 0x23},
        {"urn:epc:id:9", 0x1E},
        {"geo:1,2", 0x00},
        {std::string(120, 'q'), 0x00},
    };
    for (const auto& t : cases) {
        const NdefImage image = BuildUriImage(Ntag213Cc, t.uri);
        ASSERT_EQ(image.error, NdefWriteOk) << t.uri;
        const NdefContent c = WrittenTag(image);
        EXPECT_TRUE(c.findings.empty()) << t.uri;
        ASSERT_EQ(c.tlvs.size(), 2u) << t.uri;
        EXPECT_EQ(c.tlvs[1].tag, 0xFE);
        const NdefRecord& r = c.tlvs[0].records.at(0);
        EXPECT_EQ(r.kind, RecordKind::Uri);
        EXPECT_EQ(r.uri, t.uri);
        EXPECT_EQ(r.payload.at(0), t.code) << t.uri;
    }
}

TEST(NdefWrite, TextRoundTripsWithLanguage)
{
    // The space matters: a hex escape takes in every hex digit that follows it.
    const NdefImage image = BuildTextImage(Ntag213Cc, "Gr\xC3\xBC\xC3\x9F Gott", "de-AT");
    ASSERT_EQ(image.error, NdefWriteOk);
    const NdefContent c = WrittenTag(image);
    EXPECT_TRUE(c.findings.empty());
    const NdefRecord& r = c.tlvs.at(0).records.at(0);
    EXPECT_EQ(r.kind, RecordKind::Text);
    EXPECT_FALSE(r.utf16);
    EXPECT_EQ(r.language, "de-AT");
    EXPECT_EQ(r.text, "Gr\xC3\xBC\xC3\x9F Gott");
}

TEST(NdefWrite, ThreeByteLengthAndLongRecordWhenLarge)
{
    const CapabilityContainer cc = ReadCapabilityContainer(Bytes{0xE1, 0x10, 0x6D, 0x00}.data());
    // Payload 603 (status byte, "en", text) plus a 7-byte long record header makes 610 bytes. That
    // exceeds the one-byte TLV length's 254, so 0xFF and two length bytes are due.
    const std::string text(600, 'z');
    const NdefImage image = BuildTextImage(cc, text, "en");
    ASSERT_EQ(image.error, NdefWriteOk);
    EXPECT_EQ(image.pages.Byte(0, 1), 0xFF);
    Bytes memory = TagImage(231, {0xE1, 0x10, 0x6D, 0x00}, VectorOf(image.pages));
    const NdefContent c = DecodeType2(TagMemory(memory));
    EXPECT_TRUE(c.findings.empty());
    const NdefRecord& r = c.tlvs.at(0).records.at(0);
    EXPECT_FALSE(r.shortRecord);
    EXPECT_EQ(r.text, text);
}

TEST(NdefWrite, FillsTheDataAreaExactlyAndRefusesOneByteMore)
{
    // Ultralight: 48 bytes. TLV header 2 + record header 4 + code 1 +
    // terminator 1 leave 40 bytes for the URI's rest.
    const CapabilityContainer cc = ReadCapabilityContainer(Bytes{0xE1, 0x10, 0x06, 0x00}.data());
    // No prefix matches, so all 40 characters are stored.
    const NdefImage fits = BuildUriImage(cc, std::string(40, 'a'));
    ASSERT_EQ(fits.error, NdefWriteOk);
    EXPECT_EQ(fits.pages.Pages(), 12);
    Bytes memory = TagImage(16, {0xE1, 0x10, 0x06, 0x00}, VectorOf(fits.pages));
    EXPECT_EQ(DecodeType2(TagMemory(memory)).tlvs.at(0).records.at(0).uri, std::string(40, 'a'));

    EXPECT_EQ(BuildUriImage(cc, std::string(41, 'a')).error, NdefWriteDoesNotFit);
    EXPECT_TRUE(BuildUriImage(cc, std::string(41, 'a')).pages.Empty());
    EXPECT_EQ(BuildTextImage(cc, std::string(100, 't'), "en").error, NdefWriteDoesNotFit);
}

TEST(NdefWrite, RefusesReadOnlyUnformattedAndBadLanguage)
{
    const CapabilityContainer readOnly =
        ReadCapabilityContainer(Bytes{0xE1, 0x10, 0x12, 0x0F}.data());
    const CapabilityContainer blank = ReadCapabilityContainer(Bytes{0, 0, 0, 0}.data());
    EXPECT_EQ(BuildUriImage(readOnly, "http://x").error, NdefWriteReadOnly);
    EXPECT_EQ(BuildTextImage(readOnly, "x", "en").error, NdefWriteReadOnly);
    EXPECT_EQ(BuildUriImage(blank, "http://x").error, NdefWriteNotFormatted);
    EXPECT_EQ(BuildTextImage(Ntag213Cc, "x", "").error, NdefWriteBadLanguage);
    // The Text status byte has six bits for the language's length, so 63 is the most it can hold.
    EXPECT_EQ(BuildTextImage(Ntag213Cc, "x", std::string(64, 'l')).error, NdefWriteBadLanguage);
}

TEST(NdefWrite, BlankCapabilityContainerDecodesAsWritable)
{
    // 496 / 8 = 62, which fits the container's single size byte.
    const Bytes page = BlankCapabilityContainer(496);
    const CapabilityContainer cc = ReadCapabilityContainer(page.data());
    EXPECT_TRUE(cc.Formatted());
    EXPECT_FALSE(cc.ReadOnly());
    EXPECT_EQ(cc.dataAreaSize, 496u);
}

} // namespace
