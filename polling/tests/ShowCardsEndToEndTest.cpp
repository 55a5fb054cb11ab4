// The Show Cards window against orvanta-reader-sim on a pseudo-terminal,
// through the serial-port device: the whole road from the timer to the
// serial bytes and back.
#include "link/SerialPortDevice.h"
#include "polling/Form_ShowCards.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
const QString Line1K = QStringLiteral("Philips Mifare 1K      UID: 50 2B 3C 4D \n");
const QString LineUltralight =
    QStringLiteral("Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \n");
} // namespace

TEST(ShowCardsEndToEnd, TwoCardsPlacedThenOneRemoved)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "1k:502B3C4D", "--card", "ul:04112233445566"}));

    SerialPortDevice device(QString::fromStdString(board.PtyPath()));
    FakeWorkbench bench(device);
    ASSERT_TRUE(bench.OpenLink());

    Form_ShowCards window(bench, nullptr);
    window.resize(900, 480);
    window.show();
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    ASSERT_TRUE(window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->isActive());

    // The timer's ticks list both cards, in anticollision order.
    QTRY_COMPARE_WITH_TIMEOUT(list->toPlainText(), Line1K + LineUltralight, 5000);
    window.PollCards();
    EXPECT_EQ(list->toPlainText(), Line1K + LineUltralight);

    ASSERT_TRUE(board.Command("remove 502B3C4D"));
    QTRY_COMPARE_WITH_TIMEOUT(list->toPlainText(), LineUltralight, 5000);
    window.PollCards();
    EXPECT_EQ(list->toPlainText(), LineUltralight);

    ASSERT_TRUE(board.Command("remove all"));
    QTRY_VERIFY_WITH_TIMEOUT(list->toPlainText().isEmpty(), 5000);

    window.close();
    EXPECT_EQ(board.Stop(), 0);
}
