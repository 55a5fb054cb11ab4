// "Add to Reader List" from the Show Cards history over the in-process board:
// what lands in the board's UID slots (EEPROM 264 + 8 * (n - 1), eight bytes
// each, 0xFF when free), the refusals, and the polling that goes on after.
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "polling/Form_ShowCards.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/UidSlots.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
using uidslots::Padded;
using uidslots::SlotSize;

const ByteBuffer Uid1K{0x50, 0x2B, 0x3C, 0x4D};
const ByteBuffer UidUltralight{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
const ByteBuffer Free(SlotSize, 0xFF);
} // namespace

class AddToReaderList : public ::testing::Test {
public:
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench bench{device};
    std::unique_ptr<Form_ShowCards> window;

    void SetUp() override
    {
        ASSERT_TRUE(bench.OpenLink());
        device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, Uid1K));
        device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Ultralight, UidUltralight));
        window = std::make_unique<Form_ShowCards>(bench, nullptr);
        window->PollCards(); // history row 0: the 1K, row 1: the Ultralight (88 04 ... in level 1)
    }

    ByteBuffer Slot(int n) const { return uidslots::ReadSlot(device.Board().Eeprom(), n); }
    void SetSlot(int n, const ByteBuffer& bytes)
    {
        uidslots::WriteSlot(device.Board().Eeprom(), n, bytes);
    }
    void AddRow(int row)
    {
        window->findChild<QTableView*>(QStringLiteral("Table_History"))->selectRow(row);
        bench.messages.Clear();
        bench.windowMenus.front()
            ->findChild<QAction*>(QStringLiteral("mnu_AddToReaderList"))
            ->trigger();
    }
    QString Told() const
    {
        return bench.messages.ShownBoxes().empty() ? QString()
                                                   : bench.messages.ShownBoxes().back().text;
    }
};

TEST_F(AddToReaderList, TheCardTakesTheFirstFreeSlotAndTheOthersStay)
{
    SetSlot(1, Padded({0x01, 0x02, 0x03, 0x04}));
    AddRow(0);
    EXPECT_EQ(Told(), QStringLiteral("Added to the reader's UID list: 1, already listed: 0."));
    EXPECT_EQ(Slot(1), Padded({0x01, 0x02, 0x03, 0x04}));
    EXPECT_EQ(Slot(2), Padded(Uid1K));
    for (int n = 3; n <= 10; ++n)
        EXPECT_EQ(Slot(n), Free) << "slot " << n;

    // A 7-byte UID behind the cascade tag 88h (ISO/IEC 14443-3, 6.5.4), as
    // "Add Card" writes it: the slot then reads as that one long UID, and
    // the card counts as listed when it is added again.
    AddRow(1);
    EXPECT_EQ(Slot(3), (ByteBuffer{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    AddRow(1);
    EXPECT_EQ(Told(), QStringLiteral("Added to the reader's UID list: 0, already listed: 1."));
    EXPECT_EQ(Slot(4), Free);

    // The board is back in card mode and the window goes on listing both.
    EXPECT_EQ(device.Board().Mode(), sim::BoardMode::CardCommands);
    window->PollCards();
    EXPECT_EQ(window->findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))
                  ->toPlainText()
                  .count(QStringLiteral("UID: ")),
              2);
}

TEST_F(AddToReaderList, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        std::function<void(AddToReaderList&)> arrange;
        const char* told;
    };
    const Case cases[] = {
        {"already listed", [](AddToReaderList& t) { t.SetSlot(4, Padded(Uid1K)); },
         "Added to the reader's UID list: 0, already listed: 1."},
        {"list full",
         [](AddToReaderList& t) {
             for (int n = 1; n <= 10; ++n)
                 t.SetSlot(n, Padded({0x20, 0x00, 0x00, static_cast<std::uint8_t>(n)}));
         },
         "All 10 slots of the card list are taken: remove a card first."},
        {"list not readable", [](AddToReaderList& t) { t.device.SetAttached(false); },
         "The card list could not be read completely. Nothing was added."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int n = 1; n <= 10; ++n)
            SetSlot(n, Free);
        device.SetAttached(true);
        c.arrange(*this);
        const std::uint64_t writes = device.Board().Eeprom().WriteCount();
        AddRow(0);
        EXPECT_EQ(Told(), QLatin1String(c.told));
        EXPECT_EQ(device.Board().Eeprom().WriteCount(), writes);
    }
}

// The history row's own menu offers the same: Copy UID in every form and
// Add to Reader List for the row under the pointer.
TEST_F(AddToReaderList, FromTheRowsOwnMenu)
{
    auto* table = window->findChild<QTableView*>(QStringLiteral("Table_History"));
    table->selectRow(0);
    QStringList captions;
    int copyForms = 0;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction* action : menu->actions()) {
            captions << action->text();
            if (action->menu())
                copyForms = static_cast<int>(action->menu()->actions().size());
        }
        menu->findChild<QAction*>(QStringLiteral("mnu_AddToReaderList"))->trigger();
        menu->close();
    });
    // A second pass closes a menu the first did not find, so nothing hangs.
    QTimer::singleShot(5000, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    emit table->customContextMenuRequested(table->visualRect(table->model()->index(0, 0)).center());
    EXPECT_EQ(captions, (QStringList{"Copy UID", "Add to Reader List"}));
    EXPECT_EQ(copyForms, 11);
    EXPECT_EQ(Slot(1), Padded(Uid1K));
}
