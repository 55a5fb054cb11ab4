// A card list file into the reader's list: each UID in the form its slot
// reads back (a 7-byte UID behind the cascade tag 88h, ISO/IEC 14443-3,
// 6.5.4), and the guard against taking cards off the reader unasked.
#include "readerconfig/CardListImport.h"

#include "readerconfig/tests/BoxTexts.h"

#include <gtest/gtest.h>

TEST(CardListImport, EachUidAsItsSlotReadsItBack)
{
    const CardListImport import =
        PlanCardListImport(SlotTexts{}, "04 11 22 33 44 55 66\n\n04 a1 b2 c3\n"
                                        "88 04 13 22 33 99 99 99\n");
    ASSERT_TRUE(import.parse.ok);
    EXPECT_EQ(import.boxes,
              Boxes({"88 04 11 22 33 44 55 66 ", "", "04 A1 B2 C3 ", "88 04 13 22 33 99 99 99 "}));
    EXPECT_EQ(import.list[0], (ByteBuffer{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    EXPECT_FALSE(import.list[1].has_value());
    EXPECT_EQ(import.list[2], (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3}));
    EXPECT_EQ(import.list[3], (ByteBuffer{0x88, 0x04, 0x13, 0x22, 0x33, 0x99, 0x99, 0x99}));
    for (std::size_t slot = 4; slot < import.list.size(); ++slot)
        EXPECT_FALSE(import.list[slot].has_value()) << slot;
    EXPECT_FALSE(import.AsksFirst());
}

TEST(CardListImport, AsksFirstOnlyWhenCardsWouldLeaveTheReader)
{
    // The reader holds a 7-byte card (read back behind its cascade tag) and
    // a 4-byte one.
    const SlotTexts now = Boxes({"88 04 11 22 33 44 55 66 ", "04 A1 B2 C3 "});
    const struct {
        const char* what;
        QByteArray file;
        int removed;
        bool blank;
    } cases[] = {
        {"the same cards, the 7-byte one without its tag", "04 11 22 33 44 55 66\n04A1B2C3\n", 0,
         false},
        {"the same cards in other slots", "\n\n04 A1 B2 C3\n88 04 11 22 33 44 55 66\n", 0, false},
        {"one card fewer", "04 A1 B2 C3\n", 1, false},
        {"a card that shares the first four bytes", "04 11 22 33\n04 A1 B2 C3\n", 1, false},
        {"an empty list", "\n", 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CardListImport import = PlanCardListImport(now, c.file);
        ASSERT_TRUE(import.parse.ok);
        EXPECT_EQ(import.removed, c.removed);
        EXPECT_EQ(import.blank, c.blank);
        EXPECT_EQ(import.AsksFirst(), c.removed > 0 || c.blank);
    }
}

TEST(CardListImport, ARefusedFileSetsNothingElse)
{
    const CardListImport import = PlanCardListImport(SlotTexts{}, "04 A1 B2 C3\n01 G2\n");
    EXPECT_FALSE(import.parse.ok);
    EXPECT_EQ(import.parse.line, 2);
    EXPECT_EQ(import.parse.column, 4);
    EXPECT_EQ(import.boxes, SlotTexts{});
    EXPECT_FALSE(import.list[0].has_value());
}
