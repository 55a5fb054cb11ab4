// The LC-display texts of the three situations: one table, one routine per
// button.
#include "access/Form_Access_Control.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/ConfigTransfer.h"
#include "readerconfig/DisplayCharacters.h"
#include "readerconfig/ReaderConfigText.h"
#include "shell/MessageBoxes.h"
#include "shell/Workbench.h"
#include "shell/widgets/WaitCursor.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

using ReaderProtocol::Command::ControlAccessConfig;

#define FORM_MEMBER(name) &Form_Access_Control::name, #name

// Screen order: Card Polling, Unauthorized Card, Authorized Card.
const std::array<Form_Access_Control::LcdSituation, 3> Form_Access_Control::LcdSituations{{
    {QT_TRANSLATE_NOOP("Form_Access_Control", "User defined LC-Display content: Card Polling"),
     {{{FORM_MEMBER(TextLCD_Display_CardPolling1), FORM_MEMBER(Label_LCD_Default_CardPolling1),
        ConfigImage::CardPollingLine1},
       {FORM_MEMBER(TextLCD_Display_CardPolling2), FORM_MEMBER(Label_LCD_Default_CardPolling2),
        ConfigImage::CardPollingLine2}}},
     {FORM_MEMBER(Command_CardPolling_Clear_TextBox)},
     {FORM_MEMBER(Command_LCD_Default_CardPolling)},
     {FORM_MEMBER(Command_Write_LCD_Config_CardPolling)}},
    {QT_TRANSLATE_NOOP("Form_Access_Control",
                       "User defined LC-Display content: Unauthorized Card detected"),
     {{{FORM_MEMBER(TextLCD_Display_Unauth_Card1), FORM_MEMBER(Label_LCD_Default_Unauth_Card1),
        ConfigImage::UnauthorizedLine1},
       {FORM_MEMBER(TextLCD_Display_Unauth_Card2), FORM_MEMBER(Label_LCD_Default_Unauth_Card2),
        ConfigImage::UnauthorizedLine2}}},
     {FORM_MEMBER(Command_Unauth_Card_Clear_TextBox)},
     {FORM_MEMBER(Command__LCD_Default_Unauth_Card)},
     {FORM_MEMBER(Command_Write_LCD_Config_Unauth_Card)}},
    {QT_TRANSLATE_NOOP("Form_Access_Control",
                       "User defined LC-Display content: Authorized Card detected"),
     {{{FORM_MEMBER(TextLCD_Display_Auth_Card1), FORM_MEMBER(Label_LCD_Default_Auth_Card1),
        ConfigImage::AuthorizedLine1},
       {FORM_MEMBER(TextLCD_Display_Auth_Card2), FORM_MEMBER(Label_LCD_Default_Auth_Card2),
        ConfigImage::AuthorizedLine2}}},
     {FORM_MEMBER(Command_Auth_Card_Clear_TextBox)},
     {FORM_MEMBER(Command__LCD_Default_Auth_Card)},
     {FORM_MEMBER(Command_Write_LCD_Config_Auth_Card)}},
}};

#undef FORM_MEMBER

// Screen only: the labels keep their captions. Emptying is a change even
// for a box that was empty already, so both take the empty box's colour.
void Form_Access_Control::ClearLcdSituation(const LcdSituation& situation)
{
    for (const LcdLine& line : situation.lines) {
        QLineEdit* box = this->*line.box;
        box->clear();
        UpdateLCDTextBoxBackColor(box);
    }
}

// Hands both lines back to the reader's own text: only their first bytes are
// written. A line counts as default text only when its mark was stored.
void Form_Access_Control::DefaultTextLcdSituation(const LcdSituation& situation)
{
    ReaderCommands& reader = workbench_.Reader();
    std::array<bool, 2> stored{};
    for (std::size_t i = 0; i < situation.lines.size(); ++i)
        stored[i] =
            reader.WriteConfigByte(situation.lines[i].address, ConfigImage::DefaultTextMark) == 0;
    for (std::size_t i = 0; i < situation.lines.size(); ++i) {
        if (!stored[i])
            continue;
        (this->*situation.lines[i].box)->setText(QString());
        UpdateLCDLable(true, this->*situation.lines[i].label);
    }
    reader.SendControlCommand(ControlAccessConfig);
}

// Stores every non-empty line; an empty box leaves its line as it is. A line
// reads "User Text active" only when all its bytes were stored.
void Form_Access_Control::WriteLcdSituation(const LcdSituation& situation)
{
    for (const LcdLine& line : situation.lines) {
        QLineEdit* box = this->*line.box;
        if (box->text().isEmpty())
            continue;
        if (WriteLCDLine(box, line.address))
            UpdateLCDLable(false, this->*line.label);
    }
    workbench_.Reader().SendControlCommand(ControlAccessConfig);
}

// The line's characters as the display's codes, stored under the wait
// cursor. A line holding a character the display cannot show (one the read
// brought in) is not written: the user is told which. False at the first
// failed write, which ends the line.
bool Form_Access_Control::WriteLCDLine(QLineEdit* txtBox, ConfigImage::Address firstAddress)
{
    const DisplayLineBytes line = DisplayLineBytesOf(txtBox->text());
    if (!line.ok) {
        workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(),
                                     ReaderConfigText::DisplayLineRefused(line));
        return false;
    }
    WaitCursor wait;
    return WriteDisplayLine(workbench_.Reader(), firstAddress, line.bytes,
                            [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); });
}
