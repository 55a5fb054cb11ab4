// The kinds told apart by size, their names, and the role of each special
// page on each of them.
#include "tags/TagKind.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What one tag size is expected to look up to. Page fields are page numbers, not byte offsets.
struct KindCase {
    int pages;
    const char* name;
    // The first page after the user data, not the last one in it: 16 for the Ultralight, whose
    // user pages end at 15.
    int userEnd;
    // -1 where the kind has no such page; pagesPerLockBit is then 0.
    int dynamicLockPage;
    int pagesPerLockBit;
    // Not implied by a dynamic lock page: the 42- and 44-page kinds have that page and still
    // expect false here.
    bool blockLockByte;
    // Where this is true, page 3 has the capability container role by kind alone; on the other
    // kinds it is OTP until its bytes say otherwise.
    bool capabilityContainer;
};

TEST(TagKind, EachSizeNamesItsKind)
{
    // Rows go by ascending size, which the loop checks, so a new kind's row belongs at its place
    // in that order.
    const KindCase cases[] = {
        {16, "MIFARE Ultralight (16 pages)", 16, -1, 0, false, false},
        {20, "MIFARE Ultralight EV1 (20 pages)", 16, -1, 0, false, false},
        {41, "MIFARE Ultralight EV1 (41 pages)", 36, 0x24, 2, true, false},
        {42, "NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A", 40, 0x28,
         4, false, true},
        {44, "MIFARE Ultralight C (44 pages)", 40, 0x28, 4, false, false},
        {45, "NTAG213 (45 pages)", 40, 0x28, 2, true, true},
        {135, "NTAG215 (135 pages)", 130, 0x82, 16, true, true},
        {231, "NTAG216 (231 pages)", 226, 0xE2, 16, true, true},
    };
    // Catches a kind added to TagKinds() without a row here, which the loop alone would pass over.
    ASSERT_EQ(TagKinds().size(), std::size(cases));
    int previous = 0;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TagKindName(c.pages), c.name);
        const TagKind* kind = TagKindOfSize(c.pages);
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->pages, c.pages);
        EXPECT_EQ(kind->userEnd, c.userEnd);
        EXPECT_EQ(kind->dynamicLockPage, c.dynamicLockPage);
        EXPECT_EQ(kind->pagesPerLockBit, c.pagesPerLockBit);
        EXPECT_EQ(kind->blockLockByte, c.blockLockByte);
        EXPECT_EQ(kind->capabilityContainer, c.capabilityContainer);
        // Strictly greater, so a size listed twice fails as well as one out of order.
        EXPECT_GT(kind->pages, previous) << "kinds by ascending size";
        previous = kind->pages;
    }
}

TEST(TagKind, SizesNoKindHasAreNamedByTheirPages)
{
    // Near misses on purpose: 15 and 17 lie beside 16, and 43 between 42 and 44. 48 is the
    // Ultralight C's memory with its key pages counted, but a kind is looked up by its 44 readable
    // pages.
    for (int pages : {0, 15, 17, 43, 48, 64, 256}) {
        EXPECT_EQ(TagKindOfSize(pages), nullptr) << pages;
        EXPECT_EQ(TagKindName(pages), "Type 2 tag, " + std::to_string(pages) + " pages");
    }
}

// A run of pages with one role, both ends included; a single page has first equal to last.
struct RoleSpan {
    int first;
    int last;
    PageRole role;
};

struct LayoutCase {
    // The readable size that finds the kind. The roles may run past it: the 44-page row goes on to
    // 0x2F, its last key page.
    int pages;
    std::vector<RoleSpan> roles; // from page 0 to the end, without gaps
};

// Every page of every kind, and the first page past its end (past the key
// pages of the Ultralight C, which are no readable pages but have a role).
TEST(TagKind, EveryPageHasTheRoleOfItsLayout)
{
    using R = PageRole;
    const LayoutCase cases[] = {
        {16,
         {{0, 1, R::SerialNumber}, {2, 2, R::InternalLock}, {3, 3, R::Otp}, {4, 15, R::UserData}}},
        {20,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::Otp},
          {4, 15, R::UserData},
          {0x10, 0x11, R::Configuration},
          {0x12, 0x12, R::Password},
          {0x13, 0x13, R::Pack}}},
        {41,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::Otp},
          {4, 35, R::UserData},
          {0x24, 0x24, R::DynamicLock},
          {0x25, 0x26, R::Configuration},
          {0x27, 0x27, R::Password},
          {0x28, 0x28, R::Pack}}},
        {45,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::CapabilityContainer},
          {4, 39, R::UserData},
          {0x28, 0x28, R::DynamicLock},
          {0x29, 0x2A, R::Configuration},
          {0x2B, 0x2B, R::Password},
          {0x2C, 0x2C, R::Pack}}},
        // NTAG203 8.5 Table 5: lock bytes 28h, 16-bit counter 29h.
        {42,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::CapabilityContainer},
          {4, 39, R::UserData},
          {0x28, 0x28, R::DynamicLock},
          {0x29, 0x29, R::Counter}}},
        {44,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::Otp},
          {4, 39, R::UserData},
          {0x28, 0x28, R::DynamicLock},
          {0x29, 0x29, R::Counter},
          {0x2A, 0x2B, R::Authentication},
          {0x2C, 0x2F, R::Key}}},
        {135,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::CapabilityContainer},
          {4, 129, R::UserData},
          {0x82, 0x82, R::DynamicLock},
          {0x83, 0x84, R::Configuration},
          {0x85, 0x85, R::Password},
          {0x86, 0x86, R::Pack}}},
        {231,
         {{0, 1, R::SerialNumber},
          {2, 2, R::InternalLock},
          {3, 3, R::CapabilityContainer},
          {4, 225, R::UserData},
          {0xE2, 0xE2, R::DynamicLock},
          {0xE3, 0xE4, R::Configuration},
          {0xE5, 0xE5, R::Password},
          {0xE6, 0xE6, R::Pack}}},
    };
    for (const LayoutCase& c : cases) {
        const TagKind* kind = TagKindOfSize(c.pages);
        ASSERT_NE(kind, nullptr) << c.pages;
        // Runs on across the spans and is not reset. After {0, 1} it stands at 2, where the next
        // span has to start.
        int page = 0;
        for (const RoleSpan& span : c.roles) {
            // Checks the table itself: a gap or an overlap would leave pages untested or compare
            // them with the wrong span.
            ASSERT_EQ(span.first, page) << "table gap in " << c.pages;
            for (; page <= span.last; ++page)
                EXPECT_EQ(RoleOfPage(kind, page), span.role)
                    << TagKindName(c.pages) << ", page " << page;
        }
        // The page is now one past the last span. For the 44-page kind that is 0x30, or 48, so the
        // end is memoryPages and not pages.
        EXPECT_EQ(page, kind->memoryPages) << "table covers " << TagKindName(c.pages);
        // With a known kind, pages outside its memory have no role; they do not fall back to user
        // data as they do without a kind.
        EXPECT_EQ(RoleOfPage(kind, kind->memoryPages), PageRole::Unknown) << c.pages;
        EXPECT_EQ(RoleOfPage(kind, -1), PageRole::Unknown) << c.pages;
    }
}

TEST(TagKind, PageThreeIsACapabilityContainerWhenFormatted)
{
    const unsigned char formatted[4] = {0xE1, 0x10, 0x06, 0x00};
    // Holds 0xE1 in the last byte, where it is no container mark; only the first byte of page 3
    // counts.
    const unsigned char otp[4] = {0x00, 0x00, 0x00, 0xE1};
    const TagKind* ultralight = TagKindOfSize(16);
    const TagKind* ntag = TagKindOfSize(45);
    EXPECT_EQ(RoleOfPage(ultralight, 3, formatted), PageRole::CapabilityContainer);
    EXPECT_EQ(RoleOfPage(ultralight, 3, otp), PageRole::Otp);
    // Without the page's bytes the kind decides alone.
    EXPECT_EQ(RoleOfPage(ultralight, 3), PageRole::Otp);
    // An NTAG213's page 3 stays a container whatever it holds, while the Ultralight's depends on
    // its bytes.
    EXPECT_EQ(RoleOfPage(ntag, 3, otp), PageRole::CapabilityContainer);
    // With no kind to go by, the bytes decide as they do for the Ultralight.
    EXPECT_EQ(RoleOfPage(nullptr, 3, formatted), PageRole::CapabilityContainer);
    EXPECT_EQ(RoleOfPage(nullptr, 3, otp), PageRole::Otp);
}

TEST(TagKind, WithoutAKindPagesPastTheHeaderAreUserData)
{
    EXPECT_EQ(RoleOfPage(nullptr, 0), PageRole::SerialNumber);
    EXPECT_EQ(RoleOfPage(nullptr, 1), PageRole::SerialNumber);
    EXPECT_EQ(RoleOfPage(nullptr, 2), PageRole::InternalLock);
    EXPECT_EQ(RoleOfPage(nullptr, 3), PageRole::Otp);
    // No upper end is known without a kind, so page 40, the dynamic lock page of a 45-page tag,
    // counts as user data too.
    for (int page : {4, 15, 16, 40, 255})
        EXPECT_EQ(RoleOfPage(nullptr, page), PageRole::UserData) << page;
}

TEST(TagKind, EachRoleHasItsName)
{
    using R = PageRole;
    // A role added to PageRole needs its row here, as the loop sees only what is listed.
    const std::pair<R, const char*> cases[] = {
        {R::SerialNumber, "serial number"},
        {R::InternalLock, "internal/lock"},
        {R::Otp, "OTP"},
        {R::CapabilityContainer, "capability container"},
        {R::UserData, "user data"},
        {R::DynamicLock, "dynamic lock"},
        {R::Configuration, "configuration"},
        {R::Password, "password"},
        {R::Pack, "PACK"},
        {R::Counter, "counter"},
        {R::Authentication, "authentication"},
        {R::Key, "3DES key"},
        {R::Unknown, "unknown"},
    };
    // STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    for (const auto& [role, name] : cases)
        EXPECT_STREQ(PageRoleName(role), name);
}

} // namespace
