// What the lock map gives its users besides the page flags: each group of
// lock bytes as read, the runs its bits lock and freeze, page 3 as a number.
#include "tags/LockMap.h"
#include "tags/Ndef.h"

#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

namespace {

Bytes Blank(int pages)
{
    return Bytes(static_cast<std::size_t>(pages) * 4, 0x00);
}

void SetPage(Bytes& memory, int page, const Bytes& bytes)
{
    std::copy(bytes.begin(), bytes.end(), memory.begin() + page * 4);
}

TEST(LockMap, GroupsListTheRunsOfTheBitsSet)
{
    Bytes memory = Blank(45);
    SetPage(memory, 2, {0, 0, 0x13, 0x80}); // BL-OTP, BL9-4, L4; L15
    SetPage(memory, 3, {0xE1, 0x10, 0x12, 0x00});
    SetPage(memory, 0x28, {0x01, 0x08, 0x20, 0xBD}); // L16-17, L38-39; BL36-39
    SetPage(memory, 0x2A, {0x40, 0x05, 0x00, 0x00});
    const LockMap map = DecodeLocks(TagKindOfSize(45), TagMemory(memory));

    EXPECT_EQ(map.staticLock.page, 2);
    EXPECT_TRUE(map.staticLock.read);
    EXPECT_EQ(map.staticLock.bytes, (Bytes{0x13, 0x80}));
    EXPECT_EQ(map.staticLock.frozen, (std::vector<PageRun>{{3, 3}, {4, 9}}));
    EXPECT_EQ(map.staticLock.locked, (std::vector<PageRun>{{4, 4}, {15, 15}}));

    EXPECT_EQ(map.dynamicLock.page, 0x28);
    EXPECT_TRUE(map.dynamicLock.read);
    EXPECT_EQ(map.dynamicLock.bytes, (Bytes{0x01, 0x08, 0x20}));
    EXPECT_EQ(map.dynamicLock.locked, (std::vector<PageRun>{{16, 17}, {38, 39}}));
    EXPECT_EQ(map.dynamicLock.frozen, (std::vector<PageRun>{{36, 39}}));

    EXPECT_EQ(map.configuration.cfg0, 0x29);
    EXPECT_TRUE(map.configuration.read);
    EXPECT_EQ(map.configuration.access, 0x40);
    EXPECT_TRUE(map.configuration.locked);
}

TEST(LockMap, GroupsPastTheMemoryReadAreNamedNotDecoded)
{
    const LockMap shortRead = DecodeLocks(TagKindOfSize(45), TagMemory(Blank(20)));
    EXPECT_EQ(shortRead.dynamicLock.page, 0x28);
    EXPECT_FALSE(shortRead.dynamicLock.read);
    EXPECT_TRUE(shortRead.dynamicLock.locked.empty());
    EXPECT_EQ(shortRead.configuration.cfg0, 0x29);
    EXPECT_FALSE(shortRead.configuration.read);

    const LockMap ultralight = DecodeLocks(TagKindOfSize(16), TagMemory(Blank(16)));
    EXPECT_EQ(ultralight.dynamicLock.page, -1);
    EXPECT_EQ(ultralight.configuration.cfg0, -1);

    const LockMap twoPages = DecodeLocks(TagKindOfSize(16), TagMemory(Blank(2)));
    EXPECT_FALSE(twoPages.staticLock.read);
    EXPECT_FALSE(twoPages.otpRead);
}

TEST(LockMap, PageThreeAsANumberAndAsACapabilityContainer)
{
    Bytes otp = Blank(16);
    SetPage(otp, 3, {0x12, 0x34, 0x56, 0x78});
    const LockMap plain = DecodeLocks(TagKindOfSize(16), TagMemory(otp));
    EXPECT_EQ(plain.otpBits, 0x12345678u);
    EXPECT_FALSE(plain.otpIsCapabilityContainer);

    Bytes formatted = Blank(16);
    SetPage(formatted, 3, {0xE1, 0x10, 0x06, 0x00});
    const LockMap ultralight = DecodeLocks(TagKindOfSize(16), TagMemory(formatted));
    EXPECT_EQ(ultralight.otpBits, 0xE1100600u);
    EXPECT_TRUE(ultralight.otpIsCapabilityContainer);

    EXPECT_FALSE(DecodeLocks(nullptr, TagMemory(Blank(3))).otpIsCapabilityContainer);
}

TEST(LockMap, PageThreeIsACapabilityContainerOnlyWhereTheNdefDecodingFindsOne)
{
    // NTAG213/215/216 datasheet 8.5.6: page 3 as delivered holds the
    // capability container E1 10 12 00 (NTAG213), E1 10 3E 00 (NTAG215),
    // E1 10 6D 00 (NTAG216). A page 3 without the NDEF magic E1 is none,
    // whatever the kind, as the NDEF decoding says (NotFormatted).
    struct Case {
        int pages;
        std::array<std::uint8_t, 4> pageThree;
        bool container;
    };
    const Case cases[] = {
        {45, {0xE1, 0x10, 0x12, 0x00}, true},   {135, {0xE1, 0x10, 0x3E, 0x00}, true},
        {231, {0xE1, 0x10, 0x6D, 0x00}, true},  {45, {0x00, 0x00, 0x00, 0x00}, false},
        {135, {0x00, 0x10, 0x3E, 0x00}, false}, {231, {0xFF, 0xFF, 0xFF, 0xFF}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        Bytes memory = Blank(c.pages);
        SetPage(memory, 3, {c.pageThree[0], c.pageThree[1], c.pageThree[2], c.pageThree[3]});
        EXPECT_EQ(DecodeLocks(TagKindOfSize(c.pages), TagMemory(memory)).otpIsCapabilityContainer,
                  c.container);
        EXPECT_EQ(DecodeType2(TagMemory(memory)).Has(NdefProblem::NotFormatted), !c.container);
    }
}

} // namespace
