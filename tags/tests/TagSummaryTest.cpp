// The UID, its manufacturer and the two check bytes from pages 0-2.
#include "tags/TagSummary.h"

#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

namespace {

// Pages 0-2 as given, padded with zero pages to a 16-page tag.
Bytes Header(const Bytes& pages0to2)
{
    Bytes memory = pages0to2;
    memory.resize(16 * 4, 0x00);
    return memory;
}

struct SummaryCase {
    const char* name;
    Bytes memory;
    Bytes uid;
    const char* manufacturer;
    bool bcc0Ok;
    const char* bcc0;
    bool bcc1Ok;
    const char* bcc1;
};

TEST(TagSummary, UidManufacturerAndCheckBytes)
{
    // 88 ^ 04 ^ A1 ^ B2 = 9F; C3 ^ D4 ^ E5 ^ F6 = 04.
    const SummaryCase cases[] = {
        {"both check bytes right",
         Header({0x04, 0xA1, 0xB2, 0x9F, 0xC3, 0xD4, 0xE5, 0xF6, 0x04, 0x48, 0, 0}),
         {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
         "NXP Semiconductors",
         true,
         "BCC0 9F ok",
         true,
         "BCC1 04 ok"},
        {"BCC0 wrong",
         Header({0x04, 0xA1, 0xB2, 0x9E, 0xC3, 0xD4, 0xE5, 0xF6, 0x04, 0x48, 0, 0}),
         {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6},
         "NXP Semiconductors",
         false,
         "BCC0 wrong: 9E, expected 9F",
         true,
         "BCC1 04 ok"},
        // 3A ^ 01 ^ 00 ^ 00 = 3B.
        {"BCC1 wrong",
         Header({0x00, 0x00, 0x00, 0x88, 0x3A, 0x01, 0x00, 0x00, 0x3A, 0x48, 0, 0}),
         {0x00, 0x00, 0x00, 0x3A, 0x01, 0x00, 0x00},
         "unknown (0x00)",
         true,
         "BCC0 88 ok",
         false,
         "BCC1 wrong: 3A, expected 3B"},
        {"unknown manufacturer in capitals",
         Header({0xAB, 0x00, 0x00, 0x23, 0, 0, 0, 0, 0x00, 0, 0, 0}),
         {0xAB, 0, 0, 0, 0, 0, 0},
         "unknown (0xAB)",
         true,
         "BCC0 23 ok",
         true,
         "BCC1 00 ok"},
        {"exactly pages 0-2",
         Bytes{0x16, 0x01, 0x02, 0x9D, 0x10, 0x20, 0x30, 0x40, 0x00, 0, 0, 0},
         {0x16, 0x01, 0x02, 0x10, 0x20, 0x30, 0x40},
         "EM Microelectronic-Marin",
         true,
         "BCC0 9D ok",
         false,
         "BCC1 wrong: 00, expected 40"},
    };
    for (const SummaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TagSummary s = SummariseTag(c.memory);
        EXPECT_TRUE(s.valid);
        EXPECT_EQ(s.uid, c.uid);
        EXPECT_EQ(s.manufacturer, c.manufacturer);
        EXPECT_EQ(s.bcc0Ok, c.bcc0Ok);
        EXPECT_EQ(s.bcc0, c.bcc0);
        EXPECT_EQ(s.bcc1Ok, c.bcc1Ok);
        EXPECT_EQ(s.bcc1, c.bcc1);
    }
}

TEST(TagSummary, LessThanThreePagesIsNoSummary)
{
    for (std::size_t size : {0u, 4u, 8u, 11u}) {
        const TagSummary s = SummariseTag(Bytes(size, 0x04));
        EXPECT_FALSE(s.valid) << size;
        EXPECT_TRUE(s.uid.empty()) << size;
        EXPECT_TRUE(s.bcc0.empty() && s.bcc1.empty()) << size;
    }
}

TEST(TagSummary, ManufacturerCodes)
{
    const std::pair<std::uint8_t, const char*> known[] = {
        {0x01, "Motorola"},
        {0x02, "STMicroelectronics"},
        {0x03, "Hitachi"},
        {0x04, "NXP Semiconductors"},
        {0x05, "Infineon Technologies"},
        {0x07, "Texas Instruments"},
        {0x16, "EM Microelectronic-Marin"},
    };
    for (const auto& [code, name] : known) {
        ASSERT_NE(ManufacturerName(code), nullptr) << int(code);
        EXPECT_STREQ(ManufacturerName(code), name);
    }
    for (std::uint8_t code : {0x00, 0x80, 0xFF})
        EXPECT_EQ(ManufacturerName(code), nullptr) << int(code);
}

} // namespace
