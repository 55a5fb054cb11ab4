// Opening and closing the window, the configuration read and the small
// display operations.
#include "access/Form_Access_Control.h"

#include "link/ByteText.h"
#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/ConfigTransfer.h"
#include "readerconfig/DisplayCharacters.h"
#include "shell/Workbench.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/FilledShape.h"
#include "shell/widgets/SystemColours.h"
#include "shell/widgets/WaitCursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>

using ReaderProtocol::Command::ControlAccessConfig;

Form_Access_Control::Form_Access_Control(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("Form_Access_Control"));
    CreateControls();
    ConnectControls();

    workbench_.SetCaption(tr("Orvanta - Access Control Configuration"));
    CreateConfigurationMenu();

    Combo_RemoveCard->clear();
    for (int n = 1; n <= ConfigImage::SlotCount; ++n)
        Combo_RemoveCard->addItem(tr("Card %1").arg(n));
    Combo_RemoveCard->addItem(tr("All Cards"));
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
    ClearUIDTextBoxes();
    ClearLCDTextBoxes();
    TextBoxesVisable(false);
    Shape_ActivationStatus->hide();

    const ConfigRead read = ReadConfiguration(
        workbench_.Reader(), [this](int percent) { ProgressBar_LPC_EE_RDWR->setValue(percent); });
    ShowUidList(read);
    uidListIncomplete_ = !read.uidListComplete;
    if (uidListIncomplete_) {
        TextBoxesVisable(true);
        return;
    }
    ShowLcdTexts(read);
    Shape_ActivationStatus->setVisible(read.modeActive);
    TextBoxesVisable(true);
}

void Form_Access_Control::ShowUidList(const ConfigRead& read)
{
    for (int slot = 0; slot < ConfigImage::SlotCount; ++slot) {
        const ByteBuffer& bytes = read.uids[static_cast<std::size_t>(slot)];
        Text_Access_Ctrl_UID[static_cast<std::size_t>(slot)]->setText(
            BytesToHex(bytes, static_cast<int>(bytes.size()), true));
    }
}

// A byte reads as the character the reader's display shows for it. A line whose first byte is the
// default-text mark shows an empty box; one whose first byte could not be
// read again keeps its label.
void Form_Access_Control::ShowLcdTexts(const ConfigRead& read)
{
    for (const LcdSituation& situation : LcdSituations) {
        for (const LcdLine& line : situation.lines) {
            const auto found = std::find_if(
                read.lines.begin(), read.lines.end(),
                [&line](const DisplayLineRead& r) { return r.address == line.address; });
            if (found == read.lines.end())
                continue;
            QLineEdit* box = this->*line.box;
            box->setText(DisplayLineTextOf(found->text));
            if (!found->defaultText)
                continue;
            UpdateLCDLable(*found->defaultText, this->*line.label);
            if (*found->defaultText)
                box->setText(QString());
        }
    }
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
    labLable->setText(blnDefaultTextActive ? tr("Default Text active") : tr("User Text active"));
}

void Form_Access_Control::UpdateLCDTextBoxBackColor(QLineEdit* txtBox)
{
    SetBoxBackground(txtBox, txtBox->text().isEmpty() ? SystemColours::ButtonFace()
                                                      : SystemColours::White());
}
