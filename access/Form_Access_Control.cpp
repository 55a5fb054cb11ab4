// Opening and closing the window, the configuration read and the small
// display operations.
#include "Form_Access_Control.h"

#include "BackgroundColour.h"
#include "ByteText.h"
#include "FilledShape.h"
#include "ReaderCommands.h"
#include "ReaderProtocol.h"
#include "SystemColours.h"
#include "WaitCursor.h"
#include "Workbench.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

using ReaderProtocol::Command::ControlAccessConfig;

Form_Access_Control::Form_Access_Control(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("Form_Access_Control"));
    CreateControls();
    ConnectControls();

    workbench_.SetCaption(QStringLiteral("Orvanta - Access Control Configuration"));

    Combo_RemoveCard->clear();
    for (int n = 1; n <= ConfigImage::SlotCount; ++n)
        Combo_RemoveCard->addItem(QStringLiteral("Card %1").arg(n));
    Combo_RemoveCard->addItem(QStringLiteral("All Cards"));
    Combo_RemoveCard->setCurrentIndex(0);

    if (workbench_.IsLinkOpen() && workbench_.Reader().SendControlCommand(ControlAccessConfig) == 0)
        Timer_Read_LPC_EEPROM_Config->start();
}

void Form_Access_Control::closeEvent(QCloseEvent* event)
{
    Timer_Read_LPC_EEPROM_Config->stop();
    event->accept();
}

void Form_Access_Control::Timer_Read_LPC_EEPROM_Config_Timer()
{
    ReadConfigData();
    Timer_Read_LPC_EEPROM_Config->stop();
}

void Form_Access_Control::ReadConfigData()
{
    WaitCursor wait;
    ProgressBar_LPC_EE_RDWR->setValue(0);
    ClearUIDTextBoxes();
    ClearLCDTextBoxes();
    TextBoxesVisable(false);
    Shape_ActivationStatus->hide();

    uidListIncomplete_ = !ReadUidList();
    if (uidListIncomplete_) {
        TextBoxesVisable(true);
        return;
    }
    ReadLcdTexts();
    CheckLcdDefaultTexts();
    ReadModeFlag();
    workbench_.Reader().SendControlCommand(ControlAccessConfig);
    TextBoxesVisable(true);
}

// All eight bytes of every slot are read; the first one decides how many of
// them the box shows. False at the first failed read.
bool Form_Access_Control::ReadUidList()
{
    ReaderCommands& reader = workbench_.Reader();
    for (int slot = 0; slot < ConfigImage::SlotCount; ++slot) {
        QLineEdit* box = Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)];
        int shown = 0;
        for (int j = 0; j < ConfigImage::SlotSize; ++j) {
            std::uint8_t byte = 0;
            if (reader.ReadConfigByte(ConfigImage::SlotAddress(slot) + j, byte) != 0)
                return false;
            if (j == 0)
                shown = ConfigImage::ShownBytes(ConfigImage::ClassifySlot(byte));
            if (j < shown)
                box->setText(box->text() + BytesToHex(ByteView(&byte, 1), 1, true));
        }
        ProgressBar_LPC_EE_RDWR->setValue((slot + 1) * 100 / ConfigImage::SlotCount);
    }
    return true;
}

// Character k of every line before character k + 1 of any, lines in screen
// order. A byte whose read failed adds nothing.
void Form_Access_Control::ReadLcdTexts()
{
    ReaderCommands& reader = workbench_.Reader();
    for (int k = 0; k < ConfigImage::LineLength; ++k) {
        for (const LcdSituation& situation : LcdSituations) {
            for (const LcdLine& line : situation.lines) {
                std::uint8_t byte = 0;
                if (reader.ReadConfigByte(line.address + k, byte) == 0)
                    AppendLcdCharacter(this->*line.box, byte);
            }
        }
    }
}

// A line whose first byte is the default-text mark shows an empty box. A line
// whose first byte could not be read again keeps its box and label.
void Form_Access_Control::CheckLcdDefaultTexts()
{
    ReaderCommands& reader = workbench_.Reader();
    for (const LcdSituation& situation : LcdSituations) {
        for (const LcdLine& line : situation.lines) {
            std::uint8_t first = 0;
            if (reader.ReadConfigByte(line.address, first) != 0)
                continue;
            const bool defaultText = first == ConfigImage::DefaultTextMark;
            UpdateLCDLable(defaultText, this->*line.label);
            if (defaultText)
                (this->*line.box)->setText(QString());
        }
    }
}

void Form_Access_Control::ReadModeFlag()
{
    std::uint8_t flag = 0;
    const bool active = workbench_.Reader().ReadConfigByte(ConfigImage::ModeFlag, flag) == 0
                        && flag == ConfigImage::ModeActive;
    Shape_ActivationStatus->setVisible(active);
}

void Form_Access_Control::AppendLcdCharacter(QLineEdit* box, std::uint8_t byte)
{
    box->setText(box->text() + QChar::fromLatin1(static_cast<char>(byte)));
}

void Form_Access_Control::ClearUIDTextBoxes()
{
    for (QLineEdit* box : Text_Access_Ctrl_UID) {
        box->clear();
        box->repaint();
    }
}

// An assignment is a change even when the box was empty already, so every
// box takes the colour that its (empty) text calls for.
void Form_Access_Control::ClearLCDTextBoxes()
{
    for (const LcdSituation& situation : LcdSituations) {
        for (const LcdLine& line : situation.lines) {
            QLineEdit* box = this->*line.box;
            box->clear();
            UpdateLCDTextBoxBackColor(box);
        }
    }
    for (const LcdSituation& situation : LcdSituations)
        for (const LcdLine& line : situation.lines)
            (this->*line.box)->repaint();
}

void Form_Access_Control::TextBoxesVisable(bool blnVisable)
{
    for (QLineEdit* box : Text_Access_Ctrl_UID)
        box->setVisible(blnVisable);
    for (const LcdSituation& situation : LcdSituations)
        for (const LcdLine& line : situation.lines)
            (this->*line.box)->setVisible(blnVisable);
}

void Form_Access_Control::UpdateLCDLable(bool blnDefaultTextActive, QLabel* labLable)
{
    labLable->setText(blnDefaultTextActive ? QStringLiteral("Default Text active")
                                           : QStringLiteral("User Text active"));
}

void Form_Access_Control::UpdateLCDTextBoxBackColor(QLineEdit* txtBox)
{
    SetBoxBackground(txtBox, txtBox->text().isEmpty() ? SystemColours::ButtonFace()
                                                       : SystemColours::White());
}
