// Tag memory by page: the grouping of bytes into pages, what is left of a
// short last page, and the checks on page numbers.
#include "tags/TagMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The first six pages of an NTAG213 as delivered (NTAG213/215/216
// datasheet, memory content at delivery): a UID with its check bytes
// (BCC0 = 88 ^ UID0-2, BCC1 = UID3-6 XORed) and the internal byte 48 in
// pages 0-2, the capability container E1 10 12 00 in page 3, then the empty NDEF
// message TLVs 01 03 A0 0C 34 03 00 FE in pages 4 and 5.
const Bytes Delivered = {0x04, 0x8A, 0x5B, 0x5D, 0x7A, 0x2C, 0x4C, 0x80, 0x9A, 0x48, 0x00, 0x00,
                         0xE1, 0x10, 0x12, 0x00, 0x01, 0x03, 0xA0, 0x0C, 0x34, 0x03, 0x00, 0xFE};

TEST(TagMemory, PageNIsBytesFourNToFourNPlusThree)
{
    const TagMemory memory(Delivered);
    ASSERT_EQ(memory.Pages(), 6);
    EXPECT_EQ(memory.Page(3), (PageBytes{0xE1, 0x10, 0x12, 0x00}));
    EXPECT_EQ(memory.Page(4), (PageBytes{0x01, 0x03, 0xA0, 0x0C}));
    EXPECT_EQ(memory.Page(5), (PageBytes{0x34, 0x03, 0x00, 0xFE}));
    EXPECT_EQ(memory.Byte(2, 0), 0x9A); // BCC1, page 2 byte 0
    EXPECT_EQ(memory.Byte(3, 2), 0x12); // the CC's data area size
    EXPECT_EQ(TagMemory::StartOf(4), 16u);
    EXPECT_EQ(Bytes(memory.Bytes().begin(), memory.Bytes().end()), Delivered);
}

// A last page short of four bytes is left out, never padded.
TEST(TagMemory, APartialLastPageIsLeftOut)
{
    struct Case {
        std::size_t bytes;
        int pages;
    };
    for (const Case c :
         {Case{0, 0}, Case{3, 0}, Case{4, 1}, Case{7, 1}, Case{23, 5}, Case{24, 6}}) {
        const Bytes bytes(Delivered.begin(), Delivered.begin() + static_cast<long>(c.bytes));
        const TagMemory memory(bytes);
        EXPECT_EQ(memory.Pages(), c.pages) << c.bytes << " bytes";
        EXPECT_EQ(memory.Bytes().size(), static_cast<std::size_t>(c.pages) * 4) << c.bytes;
        EXPECT_EQ(memory.Empty(), c.pages == 0) << c.bytes;
    }
}

TEST(TagMemory, PagesOutsideTheMemoryAreNotThere)
{
    TagMemory memory(Delivered);
    for (int page : {-1, 6, 1000}) {
        EXPECT_FALSE(memory.Has(page)) << page;
        EXPECT_FALSE(memory.Page(page)) << page;
        EXPECT_FALSE(memory.Byte(page, 0)) << page;
        EXPECT_FALSE(memory.SetPage(page, {1, 2, 3, 4})) << page;
    }
    EXPECT_FALSE(memory.Byte(0, 4));
    EXPECT_FALSE(memory.Byte(0, -1));
    EXPECT_EQ(memory, TagMemory(Delivered)); // nothing changed
}

TEST(TagMemory, SetPageChangesThatPageOnly)
{
    TagMemory memory(Delivered);
    ASSERT_TRUE(memory.SetPage(4, {0x03, 0x00, 0xFE, 0x00}));
    Bytes expected = Delivered;
    std::copy_n(Bytes{0x03, 0x00, 0xFE, 0x00}.begin(), 4, expected.begin() + 16);
    EXPECT_EQ(memory, TagMemory(expected));
    EXPECT_NE(memory, TagMemory(Delivered));
}

// Pages set from a page on go in whole or not at all.
TEST(TagMemory, SetPagesChangesAllOfThemOrNone)
{
    const TagMemory message{{0x03, 0x00, 0xFE, 0x00}, {0x00, 0x00, 0x00, 0x00}};
    TagMemory memory(Delivered);
    ASSERT_TRUE(memory.SetPages(4, message));
    EXPECT_EQ(memory.Pages(4, 2), message);
    EXPECT_EQ(memory.Pages(0, 4), TagMemory(Delivered).Pages(0, 4));

    TagMemory untouched(Delivered);
    EXPECT_FALSE(untouched.SetPages(5, message)) << "page 6 is past the end";
    EXPECT_FALSE(untouched.SetPages(-1, message));
    EXPECT_EQ(untouched, TagMemory(Delivered));
}

TEST(TagMemory, AppendAndTakePages)
{
    TagMemory memory;
    memory.Append(PageBytes{0x04, 0x8A, 0x5B, 0x5D});
    memory.Append(TagMemory(Bytes(Delivered.begin() + 4, Delivered.end())));
    EXPECT_EQ(memory, TagMemory(Delivered));

    EXPECT_EQ(memory.Pages(3, 2), (TagMemory{{0xE1, 0x10, 0x12, 0x00}, {0x01, 0x03, 0xA0, 0x0C}}));
    EXPECT_EQ(memory.Pages(4, 10).Pages(), 2); // as far as memory goes
    EXPECT_EQ(memory.Pages(-2, 3), (TagMemory{{0x04, 0x8A, 0x5B, 0x5D}}));
    EXPECT_TRUE(memory.Pages(6, 1).Empty());
}

} // namespace
