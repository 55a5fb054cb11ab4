// Whole ticks against the in-process simulated board (virtual clock, so a
// read timeout costs nothing but is still counted).
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "polling/Form_ShowCards.h"
#include "shell/widgets/FilledShape.h"
#include "tests/support/FakeWorkbench.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {
using sim::CardKind;
using sim::MakeCard;

const sim::CardProfile Card1K = MakeCard(CardKind::Classic1K, {0x50, 0x2B, 0x3C, 0x4D});
const sim::CardProfile Card4K = MakeCard(CardKind::Classic4K, {0x10, 0x20, 0x30, 0x40});
const sim::CardProfile CardUltralight =
    MakeCard(CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
const sim::CardProfile CardDesFire =
    MakeCard(CardKind::DesFire, {0x04, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06});

const QString Line1K = QStringLiteral("Philips Mifare 1K      UID: 50 2B 3C 4D \n");
const QString Line4K = QStringLiteral("Philips Mifare 4K      UID: 10 20 30 40 \n");
const QString LineUltralight =
    QStringLiteral("Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \n");
const QString LineDesFire =
    QStringLiteral("Philips Mifare DesFire      UID: 04 01 02 03 04 05 06 \n");
} // namespace

class PollCardsOverSim : public ::testing::Test {
protected:
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    FakeWorkbench bench{device};
    std::unique_ptr<Form_ShowCards> window;

    // The link is open, as the main window leaves it after a good start.
    void SetUp() override { ASSERT_TRUE(bench.OpenLink()); }

    void OpenWindow()
    {
        window = std::make_unique<Form_ShowCards>(bench, nullptr);
        window->resize(900, 480);
        window->show();
    }

    void Place(const sim::CardProfile& card)
    {
        ASSERT_EQ(device.Board().PlaceCard(card), sim::PlaceResult::Placed);
    }

    QString List() const
    {
        return window->findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"))->toPlainText();
    }
    bool LampGreen() const
    {
        return window->findChild<FilledShape*>(QStringLiteral("Shape_PollStatus"))->GetFillStyle()
               == FilledShape::FillStyle::Solid;
    }
    bool Polling() const
    {
        return window->findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->isActive();
    }
};

TEST_F(PollCardsOverSim, OpeningPutsTheBoardIntoCardModeAndPolls)
{
    OpenWindow();
    EXPECT_EQ(device.Board().Mode(), sim::BoardMode::CardCommands);
    EXPECT_TRUE(Polling());
}

TEST_F(PollCardsOverSim, LinkClosedAtOpeningLeavesTheBoardAlone)
{
    ASSERT_TRUE(bench.CloseLink());
    Place(Card1K);
    OpenWindow();
    EXPECT_EQ(device.Board().FramesHandled(), 0u);
    EXPECT_EQ(device.Board().Mode(), sim::BoardMode::Standby);
    EXPECT_FALSE(Polling());
    EXPECT_FALSE(LampGreen());
    EXPECT_TRUE(List().isEmpty());
}

TEST_F(PollCardsOverSim, AnEmptyFieldCostsNoReadTimeout)
{
    OpenWindow();
    const bool expectedLamp[] = {true, false, true};
    for (bool green : expectedLamp) {
        const std::uint64_t waitedBefore = device.WaitedMs();
        window->PollCards();
        EXPECT_TRUE(List().isEmpty());
        EXPECT_EQ(LampGreen(), green);
        // The status-only answer to the activation is whole after its header.
        EXPECT_EQ(device.WaitedMs() - waitedBefore, 0u);
    }
}

TEST_F(PollCardsOverSim, ListsEveryCardOnceInAnticollisionOrder)
{
    const struct {
        const char* what;
        std::vector<sim::CardProfile> field;
        QString list;
    } cases[] = {
        {"one card", {Card1K}, Line1K},
        {"two cards", {Card1K, Card4K}, Line4K + Line1K},
        {"three cards", {CardUltralight, Card1K, Card4K}, Line4K + Line1K + LineUltralight},
        {"two 7-byte UIDs", {CardUltralight, CardDesFire}, LineDesFire + LineUltralight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        window.reset();
        device.Board().RemoveAllCards();
        for (const sim::CardProfile& card : c.field)
            Place(card);
        OpenWindow();
        // Every tick lists the same cards afresh.
        for (int tick = 0; tick < 3; ++tick) {
            window->PollCards();
            EXPECT_EQ(List(), c.list);
        }
    }
}

TEST_F(PollCardsOverSim, RemovedCardIsGoneAfterTheNextTick)
{
    Place(Card1K);
    Place(CardUltralight);
    OpenWindow();
    window->PollCards();
    ASSERT_EQ(List(), Line1K + LineUltralight);

    ASSERT_TRUE(device.Board().RemoveCard(Card1K.uid));
    window->PollCards();
    EXPECT_EQ(List(), LineUltralight);

    ASSERT_TRUE(device.Board().RemoveCard(CardUltralight.uid));
    window->PollCards();
    EXPECT_TRUE(List().isEmpty());

    Place(Card4K);
    window->PollCards();
    EXPECT_EQ(List(), Line4K);
}

TEST_F(PollCardsOverSim, LinkClosedWhilePollingEmptiesTheList)
{
    Place(Card1K);
    OpenWindow();
    window->PollCards();
    ASSERT_EQ(List(), Line1K);

    ASSERT_TRUE(bench.CloseLink());
    const std::uint64_t framesBefore = device.Board().FramesHandled();
    for (int tick = 0; tick < 2; ++tick) {
        const bool lampBefore = LampGreen();
        window->PollCards();
        EXPECT_TRUE(List().isEmpty());
        EXPECT_NE(LampGreen(), lampBefore);
    }
    EXPECT_TRUE(Polling());
    EXPECT_EQ(device.Board().FramesHandled(), framesBefore);
}
