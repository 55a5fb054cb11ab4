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
        const TagSummary s = SummariseTag(TagMemory(c.memory));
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
        const TagSummary s = SummariseTag(TagMemory(Bytes(size, 0x04)));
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
        // Makers of Ultralight-compatible tags that dumps of other tools show:
        // Mikron's EV1-compatible tags (GET_VERSION 00 34 21 ...), Shanghai
        // Feiju's NTAG213-compatible ones (00 53 04 ...).
        {0x34, "Mikron JSC"},
        {0x53, "Shanghai Feiju Microelectronics"},
        {0x7E, "Holtek"},
    };
    for (const auto& [code, name] : known) {
        ASSERT_NE(ManufacturerName(code), nullptr) << int(code);
        EXPECT_STREQ(ManufacturerName(code), name);
    }
    for (std::uint8_t code : {0x00, 0x6D, 0x80, 0xFF})
        EXPECT_EQ(ManufacturerName(code), nullptr) << int(code);
}

// The configuration bytes of each protecting kind, decoded as their
// datasheets define them (NTAG213/215/216 8.5.7 "Configuration pages";
// MF0ULX1 "Configuration pages"; MF0ICU2 7.5.8 AUTH0 and AUTH1).
struct ProtectionCase {
    const char* name;
    int kindPages;
    int cfgPage;  // the page set: CFG0 (NTAG, EV1) or AUTH0 (Ultralight C)
    Bytes first;  // that page
    Bytes second; // the next: CFG1 or AUTH1
    int memoryPages;
    TagProtection expected;
};

TEST(TagProtection, AuthZeroAndAccessBitsAsTheDatasheetsDefineThem)
{
    using P = Protection;
    const ProtectionCase cases[] = {
        {"NTAG213 as delivered: AUTH0 FF past the last page",
         45,
         0x29,
         {0x04, 0, 0, 0xFF},
         {0x00, 0, 0, 0},
         45,
         {P::NtagPassword, true, 0xFF, false, 0xFF, false, 0x00}},
        {"NTAG213 AUTH0 10, writes only",
         45,
         0x29,
         {0x04, 0, 0, 0x10},
         {0x00, 0, 0, 0},
         45,
         {P::NtagPassword, true, 0x10, true, 0x10, false, 0x00}},
        {"NTAG215 AUTH0 04 with PROT, CFGLCK, NFC_CNT_EN, NFC_CNT_PWD_PROT, AUTHLIM 5",
         135,
         0x83,
         {0x04, 0, 0, 0x04},
         {0xDD, 0, 0, 0},
         135,
         {P::NtagPassword, true, 0x04, true, 0x04, true, 0xDD, true, true, true, 5}},
        {"NTAG216 AUTH0 E6 is its last page, protected",
         231,
         0xE3,
         {0x04, 0, 0, 0xE6},
         {0x00, 0, 0, 0},
         231,
         {P::NtagPassword, true, 0xE6, true, 0xE6, false, 0x00}},
        {"NTAG216 AUTH0 E7 protects nothing",
         231,
         0xE3,
         {0x04, 0, 0, 0xE7},
         {0x00, 0, 0, 0},
         231,
         {P::NtagPassword, true, 0xE7, false, 0xE7, false, 0x00}},
        {"EV1 20: bits 3 and 4 of ACCESS are no NFC counter",
         20,
         0x10,
         {0, 0, 0, 0x08},
         {0x18, 0x05, 0, 0},
         20,
         {P::Ev1Password, true, 0x08, true, 0x08, false, 0x18}},
        {"EV1 41: PROT, AUTHLIM 7",
         41,
         0x25,
         {0, 0, 0, 0x20},
         {0x87, 0x05, 0, 0},
         41,
         {P::Ev1Password, true, 0x20, true, 0x20, true, 0x87, false, false, false, 7}},
        {"Ultralight C as delivered: AUTH0 30",
         44,
         0x2A,
         {0x30, 0, 0, 0},
         {0x00, 0, 0, 0},
         44,
         {P::TripleDes, true, 0x30, false, 0x30, true}},
        {"Ultralight C AUTH0 10, AUTH1 00: reads and writes",
         44,
         0x2A,
         {0x10, 0, 0, 0},
         {0x00, 0, 0, 0},
         44,
         {P::TripleDes, true, 0x10, true, 0x10, true}},
        {"Ultralight C AUTH0 2A, AUTH1 01: writes only",
         44,
         0x2A,
         {0x2A, 0, 0, 0},
         {0x01, 0, 0, 0},
         44,
         {P::TripleDes, true, 0x2A, true, 0x2A, false}},
        {"NTAG213 read up to CFG0 only",
         45,
         0x29,
         {0x04, 0, 0, 0x10},
         {},
         42,
         {P::NtagPassword, false}},
    };
    for (const ProtectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes memory(static_cast<std::size_t>(c.memoryPages) * 4, 0x00);
        const auto put = [&memory](int page, const Bytes& bytes) {
            if (static_cast<std::size_t>(page + 1) * 4 <= memory.size())
                std::copy(bytes.begin(), bytes.end(), memory.begin() + page * 4);
        };
        put(c.cfgPage, c.first);
        if (!c.second.empty())
            put(c.cfgPage + 1, c.second);
        const TagProtection p = DecodeProtection(TagKindOfSize(c.kindPages), TagMemory(memory));
        const TagProtection& e = c.expected;
        EXPECT_EQ(p.scheme, e.scheme);
        EXPECT_EQ(p.read, e.read);
        if (!e.read)
            continue;
        EXPECT_EQ(p.auth0, e.auth0);
        EXPECT_EQ(p.active, e.active);
        if (e.active) {
            EXPECT_EQ(p.from, e.from);
        }
        EXPECT_EQ(p.reads, e.reads);
        EXPECT_EQ(p.access, e.access);
        EXPECT_EQ(p.cfgLock, e.cfgLock);
        EXPECT_EQ(p.nfcCounter, e.nfcCounter);
        EXPECT_EQ(p.nfcCounterProtected, e.nfcCounterProtected);
        EXPECT_EQ(p.authLimit, e.authLimit);
    }
    EXPECT_EQ(DecodeProtection(TagKindOfSize(16), TagMemory(Bytes(64, 0xFF))).scheme,
              Protection::None);
    EXPECT_EQ(DecodeProtection(nullptr, TagMemory(Bytes(180, 0x00))).scheme, Protection::None);
}

} // namespace
