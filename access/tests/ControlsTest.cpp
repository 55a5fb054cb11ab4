// The window's controls: names, captions, tooltips and colours exactly as the
// form has them.
#include "access/tests/AccessWindowFixture.h"
#include "shell/widgets/FilledShape.h"
#include "shell/widgets/LinkLabel.h"
#include "shell/widgets/SystemColours.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

class ControlsTest : public AccessWindowTest {
protected:
    QLabel* LabelWithText(const QString& text) const
    {
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text() == text)
                return label;
        return nullptr;
    }
};

TEST_F(ControlsTest, ButtonsCarryTheirNamesCaptionsAndTooltips)
{
    struct Case {
        const char* name;
        const char* caption;
        const char* tooltip;
    };
    const Case cases[] = {
        {"Command_AddCard2UIDList", "Add Card",
         "Reads and adds the card UID to the  RFID-Reader UID List"},
        {"Command_RemoveCard", "Remove Card", "Remove card from the RFID-Reader UID List"},
        {"Command_ReadConfig", "READ ", "Read configuration Data from the RFID-Reader EEPROM"},
        {"Command_DeactiveAccessCtrl", "Deactivate",
         "Deactivate the Access Control Mode permanently "},
        {"Command_ActiveAccessCtrl", "Activate", "Activate the Access Control Mode permanently "},
        {"Command_CardPolling_Clear_TextBox", "Clear",
         "Clear PC Display - no interaction with the RFID-Reader"},
        {"Command_Unauth_Card_Clear_TextBox", "Clear",
         "Clear PC Display - no interaction with the RFID-Reader"},
        {"Command_Auth_Card_Clear_TextBox", "Clear",
         "Clear PC Display - no interaction with the RFID-Reader"},
        {"Command_LCD_Default_CardPolling", "Default Text", "Activate Reader default Text"},
        {"Command__LCD_Default_Unauth_Card", "Default Text", "Activate Reader default Text"},
        {"Command__LCD_Default_Auth_Card", "Default Text", "Activate Reader default Text"},
        {"Command_Write_LCD_Config_CardPolling", "Write to EE",
         "Write user defined LCD text to RFID-Reader EEPROM"},
        {"Command_Write_LCD_Config_Unauth_Card", "Write to EE",
         "Write user defined LCD text to RFID-Reader EEPROM"},
        {"Command_Write_LCD_Config_Auth_Card", "Write to EE",
         "Write user defined LCD text to RFID-Reader EEPROM"},
    };
    Open(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = window->findChild<QPushButton*>(QLatin1String(c.name));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QLatin1String(c.caption));
        EXPECT_EQ(button->toolTip(), QLatin1String(c.tooltip));
    }
    EXPECT_EQ(window->findChildren<QPushButton*>().size(),
              static_cast<qsizetype>(std::size(cases)));
}

TEST_F(ControlsTest, BannersFramesAndLabelsReadAsOnTheForm)
{
    Open(false);
    struct Banner {
        const char* text;
        QColor background;
    };
    const Banner banners[] = {
        {" Step 1 - Add your Card(s) to RFID-Reader UID List", QColor(0, 0, 192)},
        {" Step 2 - Define LC-Display Content", QColor(0, 0, 192)},
        {" Step 3 -  Activate  the Access Control Mode permanently ", QColor(0, 128, 0)},
    };
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.text);
        QLabel* banner = LabelWithText(QLatin1String(b.text));
        ASSERT_NE(banner, nullptr);
        EXPECT_TRUE(banner->autoFillBackground());
        EXPECT_EQ(banner->palette().color(QPalette::Window), b.background);
        EXPECT_EQ(banner->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }

    QStringList frames;
    for (QGroupBox* frame : window->findChildren<QGroupBox*>())
        frames << frame->title();
    EXPECT_EQ(frames, (QStringList{"RFID-Reader: Card UID List", "Remove Card from UID List",
                                   "RFID-Reader Configuration Data",
                                   "User defined LC-Display content: Card Polling",
                                   "User defined LC-Display content: Unauthorized Card detected",
                                   "User defined LC-Display content: Authorized Card detected",
                                   "RFID-Reader: Access Control Mode"}));

    for (const char* text : {"Card 1", "Card 10", "RFID-Reader Configuration EEPROM Access",
                             "LCD Line 1", "LCD Line 2", "Status Mode", "More Info"})
        EXPECT_NE(LabelWithText(QLatin1String(text)), nullptr) << text;
}

TEST_F(ControlsTest, UidBoxesProgressBarAndStatusSquare)
{
    Open(false);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        QLineEdit* box =
            window->findChild<QLineEdit*>(QStringLiteral("Text_Access_Ctrl_UID_%1").arg(i));
        ASSERT_EQ(box, Uid(i));
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        EXPECT_EQ(box->palette().color(QPalette::Base), SystemColours::Menu());
    }
    QProgressBar* bar = window->findChild<QProgressBar*>(QStringLiteral("ProgressBar_LPC_EE_RDWR"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);

    auto* square = window->findChild<FilledShape*>(QStringLiteral("Shape_ActivationStatus"));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->FillColor(), QColor(0, 192, 0));
    EXPECT_TRUE(square->isHidden());
    EXPECT_NE(window->findChild<QTimer*>(QStringLiteral("Timer_Read_LPC_EEPROM_Config")), nullptr);
    const char* boxNames[] = {"TextLCD_Display_CardPolling1", "TextLCD_Display_CardPolling2",
                              "TextLCD_Display_Unauth_Card1", "TextLCD_Display_Unauth_Card2",
                              "TextLCD_Display_Auth_Card1",   "TextLCD_Display_Auth_Card2"};
    const char* labelNames[] = {"Label_LCD_Default_CardPolling1", "Label_LCD_Default_CardPolling2",
                                "Label_LCD_Default_Unauth_Card1", "Label_LCD_Default_Unauth_Card2",
                                "Label_LCD_Default_Auth_Card1",   "Label_LCD_Default_Auth_Card2"};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(LineBoxes()[i]->objectName(), QLatin1String(boxNames[i]));
        EXPECT_EQ(LineLabels()[i]->objectName(), QLatin1String(labelNames[i]));
    }
    EXPECT_EQ(window->Label_MoreInfo_ActiveMode->objectName(), "Label_MoreInfo_ActiveMode");
    EXPECT_EQ(window->Combo_RemoveCard->objectName(), "Combo_RemoveCard");
}
