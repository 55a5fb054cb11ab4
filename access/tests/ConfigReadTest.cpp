// Opening the window and reading the configuration image into it.
#include "access/tests/AccessWindowFixture.h"
#include "shell/widgets/SystemColours.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

constexpr std::uint8_t ReadCmd = 0xF6;
constexpr std::uint8_t ControlF3 = 0xF3;

} // namespace

class ConfigReadTest : public AccessWindowTest {
protected:
    Screen Capture() const { return CaptureScreen(*window); }
};

TEST_F(ConfigReadTest, OpeningWithTheLinkOpenSendsF3AndArmsTheOneShotTimer)
{
    Open();
    EXPECT_EQ(bench.caption, "Orvanta - Access Control Configuration");
    ASSERT_EQ(window->Combo_RemoveCard->count(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(window->Combo_RemoveCard->itemText(i), QStringLiteral("Card %1").arg(i + 1));
    EXPECT_EQ(window->Combo_RemoveCard->itemText(10), "All Cards");
    EXPECT_EQ(window->Combo_RemoveCard->currentIndex(), 0);

    EXPECT_EQ(board.Commands(), std::vector<std::uint8_t>{ControlF3});
    QTimer* timer = window->Timer_Read_LPC_EEPROM_Config;
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 500);

    window->Timer_Read_LPC_EEPROM_Config_Timer();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(board.Count(ReadCmd), 183);
    EXPECT_EQ(board.Count(ControlF3), 2);
}

TEST_F(ConfigReadTest, TheTimedReadRunsOnceAboutHalfASecondAfterOpening)
{
    Open();
    QTest::qWait(200);
    EXPECT_EQ(board.Count(ReadCmd), 0);
    QTRY_COMPARE_WITH_TIMEOUT(board.Count(ReadCmd), 183, 3000);
    QTest::qWait(700);
    EXPECT_EQ(board.Count(ReadCmd), 183);
}

TEST_F(ConfigReadTest, LinkClosedAtOpeningSendsNothingAndKeepsTheInitialState)
{
    board.Put(264, {0x04, 0xA1, 0xB2, 0xC3});
    Open(false);
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_FALSE(window->Timer_Read_LPC_EEPROM_Config->isActive());
    EXPECT_EQ(UidTexts(), QStringList(10, QString()));
    for (QLabel* label : LineLabels())
        EXPECT_EQ(label->text(), "Default Text active");
    for (QLineEdit* box : LineBoxes())
        EXPECT_EQ(box->palette().color(QPalette::Base), SystemColours::InactiveBorder());
    EXPECT_FALSE(ShapeShown());

    // A later READ fails at its first byte: every box emptied and shown again.
    Uid(2)->setText("11 22 33 44 ");
    window->TextLCD_Display_Auth_Card1->setText("typed");
    window->Shape_ActivationStatus->show();
    Read();
    EXPECT_EQ(UidTexts(), QStringList(10, QString()));
    for (QLineEdit* box : LineBoxes()) {
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_FALSE(box->isHidden());
    }
    for (QLineEdit* box : window->Text_Access_Ctrl_UID)
        EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(Progress(), 0);
    EXPECT_FALSE(ShapeShown());
}

TEST_F(ConfigReadTest, RefusedF3AtOpeningMeansNoTimedReadButReadStillWorks)
{
    board.controlStatus = 0x01;
    Open();
    EXPECT_FALSE(window->Timer_Read_LPC_EEPROM_Config->isActive());
    EXPECT_EQ(board.Count(ReadCmd), 0);
    board.Put(264, {0x04, 0xA1, 0xB2, 0xC3});
    Read();
    EXPECT_EQ(Uid(0)->text(), "04 A1 B2 C3 ");
}

TEST_F(ConfigReadTest, SlotsShowTheBytesTheirFirstByteCallsFor)
{
    struct Case {
        ByteBuffer bytes;
        const char* shown;
    };
    const Case cases[] = {
        {{0xFF, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, ""},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {{0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}, "88 04 A1 B2 C3 D4 E5 F6 "},
        {{0x04, 0xA1, 0xB2, 0xC3, 0xFF, 0xFF, 0xFF, 0xFF}, "04 A1 B2 C3 "},
        {{0x04, 0xA1, 0xB2, 0xC3, 0x00, 0x11, 0x22, 0x33}, "04 A1 B2 C3 "},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "00 00 00 00 "},
        {{0x0A, 0xFF, 0x88, 0x01, 0x88, 0x88, 0x88, 0x88}, "0A FF 88 01 "},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        board.Put(264 + 8 * static_cast<int>(i), cases[i].bytes);
    Open();
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Uid(static_cast<int>(i))->text(), QLatin1String(cases[i].shown));
    }
    for (int i = static_cast<int>(std::size(cases)); i < 10; ++i)
        EXPECT_EQ(Uid(i)->text(), "");
}

TEST_F(ConfigReadTest, LinesShowTheirTextOrTheDefaultMark)
{
    // Screen order of the boxes; the EEPROM order differs.
    struct Case {
        int address;
        ByteBuffer bytes;
        QString shown;
        const char* label;
    };
    const Case cases[] = {
        {344, Latin1Line("ABCDEFGHI       "), "ABCDEFGHI       ", "User Text active"},
        {360,
         Latin1Line("\xFF"
                    "Old text here.."),
         "", "Default Text active"},
        {408, Latin1Line("Unauthorized!!!!"), "Unauthorized!!!!", "User Text active"},
        {424, Latin1Line(" x              "), " x              ", "User Text active"},
        {376,
         Latin1Line("Caf\xE9 \xA3"
                    "5 \xB0"
                    "C      "),
         // As the display shows the codes (HD44780U datasheet, table 4, ROM
         // A00): 0xE9 a superscript -1 with no character of its own, 0xA3
         // and 0xB0 the halfwidth katakana marks U+FF63 and U+FF70.
         QString::fromUtf8("Caf\uFFFD \uFF635 \uFF70C      "), "User Text active"},
        {392, ByteBuffer(16, 0xFF), "", "Default Text active"},
    };
    for (const Case& c : cases)
        board.Put(c.address, c.bytes);
    Open();
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    const auto boxes = LineBoxes();
    const auto labels = LineLabels();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].address);
        EXPECT_EQ(boxes[i]->text(), cases[i].shown);
        EXPECT_EQ(labels[i]->text(), QLatin1String(cases[i].label));
        EXPECT_EQ(boxes[i]->palette().color(QPalette::Base),
                  cases[i].shown.isEmpty() ? SystemColours::ButtonFace() : SystemColours::White());
    }
}

TEST_F(ConfigReadTest, OnlyModeFlagA5ShowsTheStatusSquare)
{
    const std::pair<std::uint8_t, bool> cases[] = {
        {0xA5, true}, {0xFF, false}, {0x00, false}, {0x5A, false}, {0xA4, false}};
    Open();
    for (const auto& [flag, shown] : cases) {
        SCOPED_TRACE(flag);
        board.Put(256, {flag});
        Read();
        EXPECT_EQ(ShapeShown(), shown);
    }
}

TEST_F(ConfigReadTest, TwoReadsInARowGiveTheSameScreen)
{
    board.Put(264, {0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    board.Put(280, {0x04, 0x11, 0x22, 0x33, 0x44});
    board.Put(344, Latin1Line("Hello  world    "));
    board.Put(424, Latin1Line("Go away"));
    board.Put(256, {0xA5});
    Open();
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    const Screen first = Capture();
    EXPECT_EQ(first.uids[0], "88 04 A1 B2 C3 D4 E5 F6 ");
    EXPECT_TRUE(first.shape);
    Read();
    EXPECT_EQ(Capture(), first);
}

TEST_F(ConfigReadTest, WaitCursorAndHiddenBoxesWhileReadingBothRestoredAfter)
{
    OpenAndRead();
    board.Put(256, {0xA5});
    window->Shape_ActivationStatus->show();
    int seen = 0;
    board.onRequest = [&](const EepromBoard::Request& r) {
        if (r.command != ReadCmd || seen++ != 0)
            return;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(Uid(0)->isHidden());
        EXPECT_TRUE(window->TextLCD_Display_Auth_Card2->isHidden());
        EXPECT_FALSE(ShapeShown());
        EXPECT_EQ(Progress(), 0);
    };
    Read();
    EXPECT_EQ(seen, 183);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Uid(9)->isHidden());
    EXPECT_FALSE(window->TextLCD_Display_CardPolling1->isHidden());
}

TEST_F(ConfigReadTest, AFailedUidReadEndsTheReadAtOnce)
{
    board.Put(264, {0x04, 0xA1, 0xB2, 0xC3});
    board.Put(280, {0x88, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    board.Put(344, Latin1Line("User text       "));
    board.Put(256, {0xA5});
    Open();
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    ASSERT_EQ(window->Label_LCD_Default_CardPolling1->text(), "User Text active");
    ASSERT_TRUE(ShapeShown());

    board.ClearRequests();
    board.failingReads = {280 + 5}; // slot 3, byte 5
    Read();
    EXPECT_EQ(board.AddressesOf(ReadCmd).back(), 285);
    EXPECT_EQ(board.Count(ReadCmd), 16 + 6);
    EXPECT_EQ(board.Count(ControlF3), 0);
    EXPECT_EQ(Uid(0)->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(Uid(2)->text(), "88 01 02 03 04 ");
    EXPECT_EQ(Progress(), 20);
    EXPECT_EQ(window->TextLCD_Display_CardPolling1->text(), "");
    EXPECT_EQ(window->Label_LCD_Default_CardPolling1->text(), "User Text active");
    EXPECT_FALSE(ShapeShown());
    EXPECT_FALSE(Uid(0)->isHidden());
    EXPECT_FALSE(window->TextLCD_Display_CardPolling1->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
}

TEST_F(ConfigReadTest, FailedLaterReadsAddNothingAndChangeNothingElse)
{
    board.Put(344, Latin1Line("ABCDEFGHIJKLMNOP"));
    board.Put(360, Latin1Line("line two        "));
    board.Put(256, {0xA5});
    Open();
    window->Timer_Read_LPC_EEPROM_Config_Timer();
    ASSERT_EQ(window->Label_LCD_Default_CardPolling2->text(), "User Text active");
    board.Put(360, {0xFF});

    // Ordinals: 0..79 UID pass, 80..175 text pass (k * 6 + line), 176..181
    // the default-text check, 182 the mode flag.
    board.ClearRequests();
    board.failingReadOrdinals = {80 + 6 * 3, 176 + 1, 182};
    Read();
    EXPECT_EQ(board.Count(ReadCmd), 183);
    EXPECT_EQ(board.Count(ControlF3), 1);
    EXPECT_EQ(window->TextLCD_Display_CardPolling1->text(), "ABCEFGHIJKLMNOP");
    // Its first byte reads as the default mark now, but that check failed.
    // 0xFF in a line is the display's full block.
    EXPECT_EQ(window->TextLCD_Display_CardPolling2->text(),
              QString::fromUtf8("\u2588ine two        "));
    EXPECT_EQ(window->Label_LCD_Default_CardPolling2->text(), "User Text active");
    EXPECT_FALSE(ShapeShown());
    EXPECT_EQ(Progress(), 100);
}

TEST_F(ConfigReadTest, ClosingTheWindowStopsItsTimer)
{
    Open();
    ASSERT_TRUE(window->Timer_Read_LPC_EEPROM_Config->isActive());
    window->close();
    EXPECT_FALSE(window->Timer_Read_LPC_EEPROM_Config->isActive());
    QTest::qWait(700);
    EXPECT_EQ(board.Count(ReadCmd), 0);
}
