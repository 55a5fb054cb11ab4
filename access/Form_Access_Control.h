#pragma once

#include "protocol/ConfigImage.h"

#include <QWidget>
#include <array>
#include <cstdint>

struct ConfigRead;
class FilledShape;
class LinkLabel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class Workbench;

// The access-control configuration window: reads the reader's configuration
// image into its controls and writes the UID list, the LC-display lines and
// the mode flag back. The controls are the working data; the window keeps no
// copy of the image.
//
// Controls carry the form's names as member names and as objectName; the UID
// boxes of the control array are named "Text_Access_Ctrl_UID_0" .. "_9".
class Form_Access_Control final : public QWidget {
    Q_OBJECT
public:
    Form_Access_Control(Workbench& workbench, QWidget* parent);

    static constexpr int ReadDelayMs = 500;

    void TextBoxesVisable(bool blnVisable);
    void UpdateLCDLable(bool blnDefaultTextActive, QLabel* labLable);
    void UpdateLCDTextBoxBackColor(QLineEdit* txtBox);

    // The one-shot timer's tick: the configuration read, then the timer stops.
    void Timer_Read_LPC_EEPROM_Config_Timer();

    // Left column.
    std::array<QLineEdit*, ConfigImage::SlotCount> Text_Access_Ctrl_UID{};
    QPushButton* Command_AddCard2UIDList = nullptr;
    QComboBox* Combo_RemoveCard = nullptr;
    QPushButton* Command_RemoveCard = nullptr;
    QProgressBar* ProgressBar_LPC_EE_RDWR = nullptr;
    QPushButton* Command_ReadConfig = nullptr;

    // Right column: the three LC-display situations, in screen order.
    QLineEdit* TextLCD_Display_CardPolling1 = nullptr;
    QLineEdit* TextLCD_Display_CardPolling2 = nullptr;
    QLabel* Label_LCD_Default_CardPolling1 = nullptr;
    QLabel* Label_LCD_Default_CardPolling2 = nullptr;
    QPushButton* Command_CardPolling_Clear_TextBox = nullptr;
    QPushButton* Command_LCD_Default_CardPolling = nullptr;
    QPushButton* Command_Write_LCD_Config_CardPolling = nullptr;

    QLineEdit* TextLCD_Display_Unauth_Card1 = nullptr;
    QLineEdit* TextLCD_Display_Unauth_Card2 = nullptr;
    QLabel* Label_LCD_Default_Unauth_Card1 = nullptr;
    QLabel* Label_LCD_Default_Unauth_Card2 = nullptr;
    QPushButton* Command_Unauth_Card_Clear_TextBox = nullptr;
    QPushButton* Command__LCD_Default_Unauth_Card = nullptr;
    QPushButton* Command_Write_LCD_Config_Unauth_Card = nullptr;

    QLineEdit* TextLCD_Display_Auth_Card1 = nullptr;
    QLineEdit* TextLCD_Display_Auth_Card2 = nullptr;
    QLabel* Label_LCD_Default_Auth_Card1 = nullptr;
    QLabel* Label_LCD_Default_Auth_Card2 = nullptr;
    QPushButton* Command_Auth_Card_Clear_TextBox = nullptr;
    QPushButton* Command__LCD_Default_Auth_Card = nullptr;
    QPushButton* Command_Write_LCD_Config_Auth_Card = nullptr;

    // Access control mode.
    FilledShape* Shape_ActivationStatus = nullptr;
    LinkLabel* Label_MoreInfo_ActiveMode = nullptr;
    QPushButton* Command_DeactiveAccessCtrl = nullptr;
    QPushButton* Command_ActiveAccessCtrl = nullptr;

    QTimer* Timer_Read_LPC_EEPROM_Config = nullptr;

    // The "Configuration" menu's entries (Form_Access_Control_Backup.cpp).
    void BackUpToFile();
    void RestoreFromFile();
    void ExportCardList();
    void ImportCardList();
    QMenu* mnu_Configuration = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // One display line of a situation: its box, status label and the EEPROM
    // address of its first byte. Members are named through pointers to
    // members, so one table builds and drives all three situations.
    struct LcdLine {
        QLineEdit* Form_Access_Control::*box;
        const char* boxName;
        QLabel* Form_Access_Control::*label;
        const char* labelName;
        ConfigImage::Address address;
    };
    struct LcdButton {
        QPushButton* Form_Access_Control::*button;
        const char* name;
    };
    struct LcdSituation {
        const char* frameTitle;
        std::array<LcdLine, 2> lines;
        LcdButton clear;
        LcdButton defaultText;
        LcdButton writeToEe;
    };
    static const std::array<LcdSituation, 3> LcdSituations;

    // Building the controls (Form_Access_Control_Controls.cpp).
    void CreateControls();
    QWidget* CreateLeftColumn();
    QWidget* CreateRightColumn();
    QGroupBox* CreateUidListFrame();
    QGroupBox* CreateRemoveCardFrame();
    QGroupBox* CreateConfigDataFrame();
    QGroupBox* CreateLcdSituationFrame(const LcdSituation& situation);
    QGroupBox* CreateModeFrame();
    void ConnectControls();

    // Configuration read (Form_Access_Control.cpp).
    void ReadConfigData();
    void ShowUidList(const ConfigRead& read);
    void ShowLcdTexts(const ConfigRead& read);
    void ClearUIDTextBoxes();
    void ClearLCDTextBoxes();

    // Card UID list (Form_Access_Control_UidList.cpp).
    void Command_AddCard2UIDList_Click();
    void Command_RemoveCard_Click();
    bool WriteUIDList();
    int FirstFreeSlot() const;
    // True (and the user told so) while the boxes may not hold the whole list.
    bool RefuseIncompleteList();

    // LC-display messages (Form_Access_Control_LcdLines.cpp).
    void ClearLcdSituation(const LcdSituation& situation);
    void DefaultTextLcdSituation(const LcdSituation& situation);
    void WriteLcdSituation(const LcdSituation& situation);
    bool WriteLCDLine(QLineEdit* txtBox, ConfigImage::Address firstAddress);

    // Backups and card list files (Form_Access_Control_Backup.cpp).
    void CreateConfigurationMenu();
    void Tell(const QString& text);

    // Access control mode (Form_Access_Control_Mode.cpp).
    void SwitchAccessMode(std::uint8_t flag, bool active);
    void Label_MoreInfo_ActiveMode_Click();

    Workbench& workbench_;
    // The last read stopped in the UID pass: the boxes behind the failed byte
    // are empty whatever the reader stores, so no list is written from them.
    bool uidListIncomplete_ = false;
};
