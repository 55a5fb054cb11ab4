// Adding and removing cards, and writing the UID list back.
#include "access/tests/AccessWindowFixture.h"
#include "tests/support/UidSlots.h"

#include <QApplication>
#include <QTest>

namespace {

constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;
constexpr std::uint8_t Activate42 = 0x42;

const ByteBuffer Erased(8, 0xFF);

} // namespace

class UidListTest : public AccessWindowTest {
protected:
    // The slot by its place in the list, from 0.
    ByteBuffer Slot(int slot) const
    {
        return board.Get(uidslots::SlotAddress(slot + 1), uidslots::SlotSize);
    }
    void SelectRemoveEntry(int index) { window->Combo_RemoveCard->setCurrentIndex(index); }
    std::vector<std::uint8_t> LastCommands(std::size_t n) const
    {
        const auto all = board.Commands();
        return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
    }
};

TEST_F(UidListTest, AddCardFillsTheFirstFreeSlotAndWritesTheWholeList)
{
    board.Put(264, {0x11, 0x11, 0x11, 0x11});
    board.Put(272, {0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00}); // free slot 2, old tail
    board.Put(280, {0x33, 0x33, 0x33, 0x33});
    OpenAndRead();
    ASSERT_EQ(Uid(0)->text(), "11 11 11 11 ");
    ASSERT_EQ(Uid(1)->text(), "77 66 55 44 ");
    Uid(1)->clear(); // as a removal would leave it
    board.cardUid = {0x04, 0xA1, 0xB2, 0xC3};

    window->Command_AddCard2UIDList->click();

    EXPECT_EQ(Uid(1)->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(Slot(1), (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3, 0x33, 0x22, 0x11, 0x00}));
    EXPECT_EQ(Slot(0), (ByteBuffer{0x11, 0x11, 0x11, 0x11, 0xFF, 0xFF, 0xFF, 0xFF}));
    for (int slot = 3; slot < 10; ++slot)
        EXPECT_EQ(Slot(slot), Erased);
    // Three 4-byte UIDs: 80 - 3 * 4 writes, slot 1 first.
    const auto writes = board.AddressesOf(WriteCmd);
    ASSERT_EQ(writes.size(), 68u);
    EXPECT_EQ(writes.front(), 264);
    EXPECT_EQ(writes.back(), 343);
    EXPECT_EQ(board.Commands().front(), Activate42);
    EXPECT_EQ(LastCommands(3), (std::vector<std::uint8_t>{WriteCmd, ControlF3, ControlF3}));
    EXPECT_EQ(Progress(), 100);
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
}

TEST_F(UidListTest, AddCardStoresLongUidsWholeAndNeverMoreThanEightBytes)
{
    struct Case {
        ByteBuffer uid;
        std::optional<std::uint8_t> reportedLength;
        const char* shown;
        ByteBuffer slot;
    };
    const Case cases[] = {
        {{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
         {},
         "88 04 11 22 33 44 55 66 ",
         {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
        {{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
         12,
         "88 04 11 22 33 44 55 66 ",
         {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
        // A 7-byte UID behind the cascade tag 88h (ISO/IEC 14443-3, 6.5.4).
        {{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
         {},
         "88 04 11 22 33 44 55 66 ",
         {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}},
        {{0x04, 0xA1, 0xB2, 0xC3},
         255,
         "04 A1 B2 C3 00 00 00 00 ",
         {0x04, 0xA1, 0xB2, 0xC3, 0x00, 0x00, 0x00, 0x00}},
        {{}, 0, "", Erased},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        board.Erase();
        board.cardUid = c.uid;
        board.reportedLength = c.reportedLength;
        OpenAndRead();
        window->Command_AddCard2UIDList->click();
        EXPECT_EQ(Uid(0)->text(), QLatin1String(c.shown));
        EXPECT_EQ(Slot(0), c.slot);
        EXPECT_EQ(Slot(1), Erased); // nothing spills into the next slot
        EXPECT_EQ(board.Count(WriteCmd), 80);
        EXPECT_EQ(LastCommands(2), (std::vector<std::uint8_t>{ControlF3, ControlF3}));
    }
}

TEST_F(UidListTest, TheSameCardAddedTwiceFillsTwoSlots)
{
    OpenAndRead();
    board.cardUid = {0xDE, 0xAD, 0xBE, 0xEF};
    window->Command_AddCard2UIDList->click();
    window->Command_AddCard2UIDList->click();
    EXPECT_EQ(Uid(0)->text(), "DE AD BE EF ");
    EXPECT_EQ(Uid(1)->text(), "DE AD BE EF ");
    EXPECT_EQ(board.Get(264, 4), board.Get(272, 4));
}

TEST_F(UidListTest, AFullListRefusesWithoutTalkingToTheReader)
{
    OpenAndRead();
    SetUids(QStringList(10, QStringLiteral("01 02 03 04 ")));
    board.cardUid = {0x04, 0xA1, 0xB2, 0xC3};
    window->Command_AddCard2UIDList->click();

    EXPECT_TRUE(board.requests.empty());
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].kind, "inform");
    EXPECT_EQ(bench.messages.ShownBoxes()[0].title, "Orvanta");
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Max number of Cards!");
    EXPECT_EQ(UidTexts(), QStringList(10, QStringLiteral("01 02 03 04 ")));
}

TEST_F(UidListTest, NoCardOnTheReaderAsksForOneWritesNothingAndStillSendsF3)
{
    OpenAndRead();
    board.cardUid.clear();
    window->Command_AddCard2UIDList->click();

    EXPECT_EQ(board.Commands(), (std::vector<std::uint8_t>{Activate42, ControlF3}));
    ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(bench.messages.ShownBoxes()[0].title, "Info");
    EXPECT_EQ(bench.messages.ShownBoxes()[0].text, "Please present a card!");
    EXPECT_EQ(UidTexts(), QStringList(10, QString()));
}

TEST_F(UidListTest, RemoveCardEmptiesOneSlotAndRewritesAllTen)
{
    const QStringList uids{"01 01 01 01 ",
                           "02 02 02 02 ",
                           "",
                           "88 04 04 04 04 04 04 04 ",
                           "05 05 05 05 ",
                           "",
                           "",
                           "",
                           "",
                           "0A 0A 0A 0A "};
    struct Case {
        int entry;
        int emptied;
    };
    for (const Case c : {Case{3, 3}, Case{2, 2}, Case{9, 9}}) {
        SCOPED_TRACE(c.entry);
        board.Erase();
        OpenAndRead();
        SetUids(uids);
        SelectRemoveEntry(c.entry);
        window->Command_RemoveCard->click();

        QStringList expected = uids;
        expected[c.emptied].clear();
        EXPECT_EQ(UidTexts(), expected);
        EXPECT_EQ(Slot(c.emptied), Erased);
        EXPECT_EQ(Slot(0), (ByteBuffer{0x01, 0x01, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
        if (c.emptied != 3) {
            EXPECT_EQ(Slot(3), (ByteBuffer{0x88, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}));
        }
        EXPECT_EQ(board.AddressesOf(WriteCmd).front(), 264);
        EXPECT_EQ(board.Commands().back(), ControlF3);
        EXPECT_EQ(board.Count(ControlF3), 1);
    }
}

TEST_F(UidListTest, RemoveAllCardsWritesEightyErasedBytesWithProgressPerSlot)
{
    OpenAndRead();
    SetUids({"01 01 01 01 ", "", "88 04 04 04 04 04 04 04 "});
    board.Put(264, {1, 1, 1, 1, 9, 9, 9, 9});
    std::vector<int> progressAtSlotStart;
    board.onRequest = [&](const EepromBoard::Request& r) {
        if (r.command == WriteCmd && (r.address - 264) % 8 == 0)
            progressAtSlotStart.push_back(Progress());
    };
    SelectRemoveEntry(10);
    window->Command_RemoveCard->click();

    EXPECT_EQ(UidTexts(), QStringList(10, QString()));
    EXPECT_EQ(board.Get(264, 80), ByteBuffer(80, 0xFF));
    EXPECT_EQ(board.Count(WriteCmd), 80);
    EXPECT_EQ(progressAtSlotStart, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}));
    EXPECT_EQ(Progress(), 100);
}

TEST_F(UidListTest, RemoveWithTextTypedIntoTheComboDoesNothing)
{
    OpenAndRead();
    SetUids({"01 01 01 01 "});
    window->Combo_RemoveCard->setFocus();
    window->Combo_RemoveCard->lineEdit()->selectAll();
    QTest::keyClicks(window->Combo_RemoveCard->lineEdit(), "Card 77");
    window->Command_RemoveCard->click();

    EXPECT_TRUE(board.requests.empty());
    EXPECT_EQ(Uid(0)->text(), "01 01 01 01 ");
}

TEST_F(UidListTest, WaitCursorShowsWhileTheListIsWritten)
{
    OpenAndRead();
    int writes = 0;
    bool waitCursorThroughout = true;
    board.onRequest = [&](const EepromBoard::Request& r) {
        if (r.command != WriteCmd)
            return;
        ++writes;
        const QCursor* cursor = QApplication::overrideCursor();
        waitCursorThroughout &= cursor && cursor->shape() == Qt::WaitCursor;
    };
    window->Command_RemoveCard->click();
    EXPECT_EQ(writes, 80);
    EXPECT_TRUE(waitCursorThroughout);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A failed list write stops at the failing byte, keeps the boxes for a retry
// and says so; only the Add Card button's own F3 follows it.
TEST_F(UidListTest, AFailedListWriteStopsSaysSoAndKeepsTheBoxes)
{
    struct Case {
        const char* name;
        bool add;
        std::vector<std::uint8_t> tail;
    };
    const Case cases[] = {
        {"add", true, {WriteCmd, ControlF3}},
        {"remove", false, {WriteCmd}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.Erase();
        board.failingWrites.clear();
        OpenAndRead();
        SetUids({"01 01 01 01 ", "02 02 02 02 ", "03 03 03 03 "});
        board.cardUid = {0x04, 0xA1, 0xB2, 0xC3};
        board.failingWrites = {280 + 2}; // slot 3, byte 2
        SelectRemoveEntry(1);
        (c.add ? window->Command_AddCard2UIDList : window->Command_RemoveCard)->click();

        const QStringList expected =
            c.add ? QStringList{"01 01 01 01 ", "02 02 02 02 ", "03 03 03 03 ", "04 A1 B2 C3 "}
                  : QStringList{"01 01 01 01 ", "", "03 03 03 03 "};
        EXPECT_EQ(UidTexts().mid(0, 4), (expected + QStringList(4, QString())).mid(0, 4));
        EXPECT_EQ(board.AddressesOf(WriteCmd).back(), 282);
        EXPECT_EQ(board.Get(280, 8), (ByteBuffer{0x03, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(board.Get(288, 8), Erased);
        EXPECT_EQ(LastCommands(c.tail.size()), c.tail);
        EXPECT_EQ(board.Count(ControlF3), c.add ? 1 : 0);
        EXPECT_EQ(Progress(), 20);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
        EXPECT_EQ(bench.messages.ShownBoxes()[0].title, "Orvanta");
        EXPECT_EQ(bench.messages.ShownBoxes()[0].text,
                  "Writing the UID list to the reader failed.");

        // The boxes still hold the list, so the same button can try again.
        board.failingWrites.clear();
        board.ClearRequests();
        bench.messages.Clear();
        window->Command_RemoveCard->click();
        EXPECT_EQ(board.Commands().back(), ControlF3);
        EXPECT_EQ(board.Get(280, 4), (ByteBuffer{0x03, 0x03, 0x03, 0x03}));
        EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    }
}

// A read that stopped in the UID pass leaves the boxes behind the failed byte
// empty while the reader still stores cards there: neither button writes the
// list from them until a complete read.
TEST_F(UidListTest, AfterAnIncompleteReadTheListIsNotChangedUntilAFullRead)
{
    const ByteBuffer stored[] = {{0x01, 0x01, 0x01, 0x01},
                                 {0x02, 0x02, 0x02, 0x02},
                                 {0x03, 0x03, 0x03, 0x03},
                                 {0x88, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
                                 {0x05, 0x05, 0x05, 0x05}};
    const char* refusal =
        "The card list could not be read completely. Press READ before changing it.";
    for (bool add : {true, false}) {
        SCOPED_TRACE(add ? "Add Card" : "Remove Card");
        board.Erase();
        for (int slot = 0; slot < 5; ++slot)
            board.Put(264 + 8 * slot, stored[slot]);
        const auto image = board.eeprom;
        board.failingReads = {280 + 2}; // slot 3, byte 2
        OpenAndRead();
        ASSERT_EQ(UidTexts().mid(0, 3), (QStringList{"01 01 01 01 ", "02 02 02 02 ", "03 03 "}));
        board.failingReads.clear();
        board.cardUid = {0x04, 0xA1, 0xB2, 0xC3};
        SelectRemoveEntry(0);

        QPushButton* button = add ? window->Command_AddCard2UIDList : window->Command_RemoveCard;
        button->click();
        EXPECT_TRUE(board.requests.empty());
        EXPECT_EQ(board.eeprom, image);
        EXPECT_EQ(UidTexts().mid(0, 3), (QStringList{"01 01 01 01 ", "02 02 02 02 ", "03 03 "}));
        ASSERT_EQ(bench.messages.ShownBoxes().size(), 1u);
        EXPECT_EQ(bench.messages.ShownBoxes()[0].kind, "inform");
        EXPECT_EQ(bench.messages.ShownBoxes()[0].title, "Orvanta");
        EXPECT_EQ(bench.messages.ShownBoxes()[0].text, refusal);

        // A full read lifts it; the change then keeps the slots behind.
        Read();
        bench.messages.Clear();
        board.ClearRequests();
        button->click();
        EXPECT_TRUE(bench.messages.ShownBoxes().empty());
        EXPECT_EQ(board.Commands().back(), ControlF3);
        const ByteBuffer kept{0x01, 0x01, 0x01, 0x01, 0xFF, 0xFF, 0xFF, 0xFF};
        const ByteBuffer added{0x04, 0xA1, 0xB2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF};
        EXPECT_EQ(Slot(0), add ? kept : Erased);
        for (int slot = 1; slot < 5; ++slot)
            EXPECT_EQ(board.Get(264 + 8 * slot, static_cast<int>(stored[slot].size())),
                      stored[slot])
                << slot;
        EXPECT_EQ(Slot(5), add ? added : Erased);
    }
}
