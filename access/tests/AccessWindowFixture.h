#pragma once

#include "access/Form_Access_Control.h"
#include "access/tests/ConfigReadOrder.h"
#include "access/tests/EepromBoard.h"
#include "shell/widgets/FilledShape.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ScriptedDevice.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// What a test reads off the window.
inline QStringList UidTextsOf(const Form_Access_Control& w)
{
    QStringList texts;
    for (QLineEdit* box : w.Text_Access_Ctrl_UID)
        texts << box->text();
    return texts;
}

// The six line boxes and labels in screen order.
inline std::vector<QLineEdit*> LineBoxesOf(const Form_Access_Control& w)
{
    return {w.TextLCD_Display_CardPolling1, w.TextLCD_Display_CardPolling2,
            w.TextLCD_Display_Unauth_Card1, w.TextLCD_Display_Unauth_Card2,
            w.TextLCD_Display_Auth_Card1,   w.TextLCD_Display_Auth_Card2};
}

inline std::vector<QLabel*> LineLabelsOf(const Form_Access_Control& w)
{
    return {w.Label_LCD_Default_CardPolling1, w.Label_LCD_Default_CardPolling2,
            w.Label_LCD_Default_Unauth_Card1, w.Label_LCD_Default_Unauth_Card2,
            w.Label_LCD_Default_Auth_Card1,   w.Label_LCD_Default_Auth_Card2};
}

// Everything a read puts on screen.
struct Screen {
    QStringList uids, lines, labels;
    bool shape;
    int progress;
    bool operator==(const Screen&) const = default;
};

inline Screen CaptureScreen(const Form_Access_Control& w)
{
    Screen s{UidTextsOf(w),
             {},
             {},
             !w.Shape_ActivationStatus->isHidden(),
             w.ProgressBar_LPC_EE_RDWR->value()};
    for (QLineEdit* box : LineBoxesOf(w))
        s.lines << box->text();
    for (QLabel* label : LineLabelsOf(w))
        s.labels << label->text();
    return s;
}

// The window over a scripted board with an EEPROM. The window is created by
// Open(), as the main window's factory would create it.
class AccessWindowTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    EepromBoard board{device};
    FakeWorkbench bench{device};
    std::unique_ptr<Form_Access_Control> window;

    void Open(bool linkOpen = true)
    {
        if (linkOpen && !bench.IsLinkOpen()) {
            ASSERT_TRUE(bench.OpenLink());
        }
        window = std::make_unique<Form_Access_Control>(bench, nullptr);
    }
    // Opens the window with its timed read already done, then forgets the
    // traffic so far.
    void OpenAndRead()
    {
        Open();
        window->Timer_Read_LPC_EEPROM_Config_Timer();
        board.ClearRequests();
        bench.messages.Clear();
    }
    void Read() { window->Command_ReadConfig->click(); }

    QLineEdit* Uid(int slot) const
    {
        return window->Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)];
    }
    QStringList UidTexts() const { return UidTextsOf(*window); }
    void SetUids(const QStringList& texts)
    {
        for (int i = 0; i < texts.size(); ++i)
            Uid(i)->setText(texts[i]);
    }
    bool ShapeShown() const { return !window->Shape_ActivationStatus->isHidden(); }
    int Progress() const { return window->ProgressBar_LPC_EE_RDWR->value(); }

    std::vector<QLineEdit*> LineBoxes() const { return LineBoxesOf(*window); }
    std::vector<QLabel*> LineLabels() const { return LineLabelsOf(*window); }
};

inline ByteBuffer Latin1Line(const char* text)
{
    ByteBuffer bytes;
    for (const char* c = text; *c; ++c)
        bytes.push_back(static_cast<std::uint8_t>(*c));
    return bytes;
}
