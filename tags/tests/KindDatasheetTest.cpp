// The workbench's kind table and lock decoding against the datasheets
// (tests/support/Type2Datasheets.h): size and name, user pages, page 3,
// the dynamic lock page and configuration pages, which pages a READ gives
// the content of, and what each lock bit locks or freezes.
#include "tags/LockMap.h"
#include "tags/TagKind.h"
#include "tests/support/Type2Datasheets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

class KindFromDatasheet : public ::testing::TestWithParam<datasheet::Kind> {};

std::string Id(const ::testing::TestParamInfo<datasheet::Kind>& info)
{
    std::string id = info.param.simKey;
    for (char& c : id)
        if (c == '-')
            c = '_';
    return id;
}

std::vector<int> PagesFrom(int first, int last)
{
    std::vector<int> pages;
    for (int page = first; page <= last; ++page)
        pages.push_back(page);
    return pages;
}

std::vector<int> Picked(const LockMap& map, bool PageLock::*field, int from)
{
    std::vector<int> pages;
    for (std::size_t page = static_cast<std::size_t>(from); page < map.pages.size(); ++page)
        if (map.pages[page].*field)
            pages.push_back(static_cast<int>(page));
    return pages;
}

TEST_P(KindFromDatasheet, SizeNameAndPageRoles)
{
    const datasheet::Kind& d = GetParam();
    const TagKind* kind = TagKindOfSize(d.pages);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(TagKindName(d.pages), d.name);
    EXPECT_EQ(kind->userEnd, d.userLast + 1);
    for (int page = d.userFirst; page <= d.userLast; ++page)
        EXPECT_EQ(RoleOfPage(kind, page), PageRole::UserData) << page;
    EXPECT_EQ(RoleOfPage(kind, 3),
              d.capabilityContainer ? PageRole::CapabilityContainer : PageRole::Otp);
    EXPECT_EQ(kind->capabilityContainer, d.capabilityContainer);
    EXPECT_EQ(kind->dynamicLockPage, d.dynamicLockPage);
    if (d.dynamicLockPage >= 0) {
        EXPECT_EQ(RoleOfPage(kind, d.dynamicLockPage), PageRole::DynamicLock);
    }
    if (d.cfg0 >= 0) {
        EXPECT_EQ(RoleOfPage(kind, d.cfg0), PageRole::Configuration);
        EXPECT_EQ(RoleOfPage(kind, d.cfg0 + 1), PageRole::Configuration);
        EXPECT_EQ(RoleOfPage(kind, d.cfg0 + 2), PageRole::Password);
        EXPECT_EQ(RoleOfPage(kind, d.cfg0 + 3), PageRole::Pack);
    }
    for (int page : d.unreadablePages)
        EXPECT_EQ(RoleOfPage(kind, page), PageRole::Key) << page;
}

// Password and PACK read as zeros and the key pages not at all: none of them
// gives its content; every other page up to the end does.
TEST_P(KindFromDatasheet, WhichPagesAReadGivesTheContentOf)
{
    const datasheet::Kind& d = GetParam();
    const TagKind* kind = TagKindOfSize(d.pages);
    ASSERT_NE(kind, nullptr);
    std::vector<int> hidden = d.zeroPages;
    hidden.insert(hidden.end(), d.unreadablePages.begin(), d.unreadablePages.end());
    for (int page = 0; page < d.pages + 8; ++page) {
        const bool readable =
            page < d.pages && std::find(hidden.begin(), hidden.end(), page) == hidden.end();
        EXPECT_EQ(PageReadable(kind, page), readable) << page;
    }
}

// Each lock bit alone, in memory of the kind's readable size: the pages it
// locks, or the pages whose lock bits it freezes, and nothing else (pages 0
// and 1 aside). Pages past the readable ones are not in the map.
TEST_P(KindFromDatasheet, EachLockBitLocksOrFreezesItsPages)
{
    const datasheet::Kind& d = GetParam();
    const TagKind* kind = TagKindOfSize(d.pages);
    ASSERT_NE(kind, nullptr);
    std::vector<datasheet::LockBit> bits = datasheet::StaticBits;
    bits.insert(bits.end(), d.dynamicBits.begin(), d.dynamicBits.end());
    for (const datasheet::LockBit& b : bits) {
        SCOPED_TRACE("page " + std::to_string(b.page) + " byte " + std::to_string(b.byte) + " bit "
                     + std::to_string(b.bit));
        std::vector<std::uint8_t> memory(static_cast<std::size_t>(d.pages) * 4, 0x00);
        memory[static_cast<std::size_t>(b.page * 4 + b.byte)] = std::uint8_t(1u << b.bit);
        const LockMap map = DecodeLocks(kind, TagMemory(memory));
        const int last = std::min(b.last, d.pages - 1);
        const std::vector<int> expected =
            b.first <= last ? PagesFrom(b.first, last) : std::vector<int>{};
        EXPECT_EQ(Picked(map, &PageLock::locked, 2), b.blockLock ? std::vector<int>{} : expected);
        EXPECT_EQ(Picked(map, &PageLock::frozen, 2), b.blockLock ? expected : std::vector<int>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KindFromDatasheet, ::testing::ValuesIn(datasheet::Kinds), Id);
INSTANTIATE_TEST_SUITE_P(NoSimulatedChip, KindFromDatasheet, ::testing::Values(datasheet::Ntag203),
                         Id);

} // namespace
