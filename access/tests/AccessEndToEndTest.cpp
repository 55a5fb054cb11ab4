// The access-control window against orvanta-reader-sim on a pseudo-terminal,
// through the serial-port device: what the window stores is what the board's
// stand-alone demo then shows on its display and does with its output.
#include "access/tests/AccessWindowFixture.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

namespace {

// The simulator's "lcd" answer: both lines, the output, the mode.
std::vector<std::string> Lcd(ReaderSimProcess& board)
{
    std::vector<std::string> reply;
    EXPECT_TRUE(board.Command("lcd", &reply));
    if (!reply.empty())
        reply.pop_back(); // "ok"
    return reply;
}

std::vector<std::string> Shows(const char* line1, const char* line2, bool output)
{
    const auto pad = [](std::string s) {
        s.resize(16, ' ');
        return s;
    };
    return {"line 1 [" + pad(line1) + "]", "line 2 [" + pad(line2) + "]",
            std::string("output ") + (output ? "on" : "off"), "mode access control"};
}

// The row of the simulator's "eeprom" dump that starts at the address.
std::string EepromRow(ReaderSimProcess& board, const char* prefix)
{
    std::vector<std::string> reply;
    EXPECT_TRUE(board.Command("eeprom", &reply));
    for (const std::string& row : reply)
        if (row.rfind(prefix, 0) == 0)
            return row;
    return {};
}

} // namespace

TEST(AccessControlEndToEnd, TheBoardActsOnTheImageTheWindowWrites)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    ASSERT_TRUE(board.Command("place 1k 04A1B2C3"));

    SerialPortDevice device(QString::fromStdString(board.PtyPath()));
    FakeWorkbench bench(device);
    ASSERT_TRUE(bench.OpenLink());

    Form_Access_Control window(bench, nullptr);
    ASSERT_TRUE(window.Timer_Read_LPC_EEPROM_Config->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(window.ProgressBar_LPC_EE_RDWR->value(), 100, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.Timer_Read_LPC_EEPROM_Config->isActive(), 5000);
    EXPECT_EQ(UidTextsOf(window), QStringList(10, QString()));

    // Step 1: the card on the reader goes into the list.
    window.Command_AddCard2UIDList->click();
    EXPECT_TRUE(bench.messages.ShownBoxes().empty());
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(EepromRow(board, "100:"), "100: FF FF FF FF FF FF FF FF 04 A1 B2 C3 FF FF FF FF");

    // Step 2: user texts for the three situations, typed and stored.
    const std::pair<QLineEdit*, const char*> typed[] = {
        {window.TextLCD_Display_CardPolling1, "Hold card here"},
        {window.TextLCD_Display_CardPolling2, "please"},
        {window.TextLCD_Display_Unauth_Card1, "Not on the list"},
        {window.TextLCD_Display_Unauth_Card2, "Go away"},
        {window.TextLCD_Display_Auth_Card1, "Welcome, Ada!"},
        {window.TextLCD_Display_Auth_Card2, "Door is open"},
    };
    for (const auto& [box, text] : typed)
        QTest::keyClicks(box, text);
    window.Command_Write_LCD_Config_CardPolling->click();
    window.Command_Write_LCD_Config_Unauth_Card->click();
    window.Command_Write_LCD_Config_Auth_Card->click();
    for (QLabel* label : LineLabelsOf(window))
        EXPECT_EQ(label->text(), "User Text active");

    // Step 3: the mode, permanently.
    window.Command_ActiveAccessCtrl->click();
    EXPECT_FALSE(window.Shape_ActivationStatus->isHidden());

    // The listed card is on the reader: authorised, output switched.
    EXPECT_EQ(Lcd(board), Shows("Welcome, Ada!", "Door is open", true));
    ASSERT_TRUE(board.Command("remove all"));
    EXPECT_EQ(Lcd(board), Shows("Hold card here", "please", false));
    ASSERT_TRUE(board.Command("place 1k 11223344"));
    EXPECT_EQ(Lcd(board), Shows("Not on the list", "Go away", false));

    // Switched off and on, the board starts in the mode by itself.
    ASSERT_TRUE(board.Command("power"));
    EXPECT_EQ(Lcd(board), Shows("Not on the list", "Go away", false));
    ASSERT_TRUE(board.Command("remove all"));
    ASSERT_TRUE(board.Command("place 1k 04A1B2C3"));
    EXPECT_EQ(Lcd(board), Shows("Welcome, Ada!", "Door is open", true));

    // Default Text hands the authorised lines back to the board's own.
    window.Command__LCD_Default_Auth_Card->click();
    EXPECT_EQ(Lcd(board), Shows(" Access granted ", "   Door open    ", true));

    // A fresh read shows what the board holds.
    window.Command_ReadConfig->click();
    EXPECT_EQ(window.Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(window.TextLCD_Display_Unauth_Card1->text(), "Not on the list ");
    EXPECT_EQ(window.TextLCD_Display_Auth_Card1->text(), "");
    EXPECT_EQ(window.Label_LCD_Default_Auth_Card1->text(), "Default Text active");
    EXPECT_FALSE(window.Shape_ActivationStatus->isHidden());

    window.close();
    bench.CloseLink();
    EXPECT_EQ(board.Stop(), 0);
}
