#include "readerconfig/CardListFile.h"

#include "readerconfig/tests/BoxTexts.h"

#include <gtest/gtest.h>

namespace {

// The same list as other editors and systems write it.
TEST(CardListParse, TakesEveryLineEndAByteOrderMarkAndTabs)
{
    const SlotTexts wanted = Boxes({"04 A1 B2 C3 ", "", "11 22 33 44 55 66 77 88 "});
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"LF", "04 A1 B2 C3\n\n11 22 33 44 55 66 77 88\n"},
        {"CR LF", "04 A1 B2 C3\r\n\r\n11 22 33 44 55 66 77 88\r\n"},
        {"CR only", "04 A1 B2 C3\r\r11 22 33 44 55 66 77 88\r"},
        {"no line end at the end", "04 A1 B2 C3\n\n11 22 33 44 55 66 77 88"},
        {"byte-order mark", "\xEF\xBB\xBF"
                            "04 A1 B2 C3\n\n11 22 33 44 55 66 77 88\n"},
        {"tabs between bytes", "04\tA1\tB2\tC3\n\t\n\t11\t22 33\t44 55 66 77 88 \n"},
        {"lower case, no spaces", "04a1b2c3\n\n1122334455667788\n"},
        {"blank lines after the tenth",
         "04 A1 B2 C3\n\n11 22 33 44 55 66 77 88\n\n\n\n\n\n\n\n\n\n \n"},
    };
    for (const auto& c : cases) {
        const CardListParse parse = ParseCardList(c.text);
        EXPECT_TRUE(parse.ok) << c.name << ": " << parse.error.toStdString();
        EXPECT_EQ(parse.boxes, wanted) << c.name;
    }
}

// What the file holds after an export is read back as the same boxes.
TEST(CardListParse, ReadsWhatCardListTextWrites)
{
    const SlotTexts boxes = Boxes({"", "04 A1 B2 C3 ", "", "", "", "", "", "", "", "88 04 11 22 "});
    const CardListParse parse = ParseCardList(CardListText(boxes).toLatin1());
    ASSERT_TRUE(parse.ok);
    EXPECT_EQ(parse.boxes, boxes);
}

TEST(CardListCount, CardsRemovedAreThoseInNoSlotOfTheNewList)
{
    const SlotTexts now = Boxes({"04 A1 B2 C3 ", "", "88 04 11 22 "});
    EXPECT_EQ(CardCount(now), 2);
    EXPECT_EQ(CardsRemoved(now, SlotTexts{}), 2);
    EXPECT_EQ(CardsRemoved(now, Boxes({"", "88 04 11 22 ", "04A1B2C3"})), 0); // moved, respaced
    EXPECT_EQ(CardsRemoved(now, Boxes({"04 A1 B2 C3 ", "01 02 03 04 "})), 1);
    EXPECT_EQ(CardsRemoved(SlotTexts{}, now), 0);
}

} // namespace
