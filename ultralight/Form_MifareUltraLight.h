#pragma once

#include "link/FrameExchange.h"
#include "shell/Workbench.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <span>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The child window for single ISO/IEC 14443-3 Type A activation steps and for
// MIFARE Ultralight page read and write. Every operation writes one line to
// Text_Log; while the window exists it is also where the link's serial-debug
// text lands.
//
// The constructor runs the opening steps; closeEvent runs the closing step.
// Controls carry their names as members and as objectName.
class Form_MifareUltraLight final : public QWidget, public LogSink {
    Q_OBJECT

public:
    Form_MifareUltraLight(Workbench& workbench, QWidget* parent);
    ~Form_MifareUltraLight() override;

    // LogSink: insert at the caret, replacing any selection; empty the log;
    // the log's text.
    void AppendLog(const QString& text) override;
    void ClearLog() override;
    QString LogText() const override;

    // The error line for a nonzero reader result.
    void LogReaderError(ReaderResult result);
    void ClearCardFields();

    // Activation steps.
    void RunRfReset();
    void RunRequest(std::uint8_t code);
    void RunAnticollision(std::uint8_t code);
    void RunSelect(std::uint8_t code);
    void RunHalt();
    void RunActivation(std::uint8_t code);

    // Page read and write.
    void RunPageRead(int page);
    void RunPageWrite(int page);

    const std::array<std::uint8_t, 2>& SavedAtqaBytes() const { return SavedAtqa; }
    const std::array<std::uint8_t, 4>& SavedUidPartBytes() const { return SavedUidPart; }

    // "ISO/IEC14443-3  Card Activation"
    QGroupBox* Frame_Activation = nullptr;
    QPushButton* Command_HFReset = nullptr;
    QPushButton* Command_REQA = nullptr;
    QPushButton* Command_WUPA = nullptr;
    QPushButton* Command_Anticollision1 = nullptr;
    QPushButton* Command_Select1 = nullptr;
    QPushButton* Command_Anticollision2 = nullptr;
    QPushButton* Command_Select2 = nullptr;
    QPushButton* Command_Halt = nullptr;
    // "Card Activation"
    QGroupBox* Frame_CardActivation = nullptr;
    QPushButton* Command_HFReset2 = nullptr;
    QPushButton* Command_ActiveCard = nullptr;
    // "Card"
    QGroupBox* Frame_Card = nullptr;
    QLineEdit* Text_Card_Type = nullptr;
    QLineEdit* Text_Card_UID = nullptr;
    QLineEdit* Text_Card_ATQA = nullptr;
    QLineEdit* Text_Card_SAK = nullptr;
    // "Ultra Light Read (16 Byte)"
    QGroupBox* Frame_Read = nullptr;
    QComboBox* Combo_MF_UL_Page_Read = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command_MF_UL_Read = nullptr;
    QPushButton* Command_MF_UL_ALLRead = nullptr;
    // "Ultra Light Write (4 Byte)"
    QGroupBox* Frame_Write = nullptr;
    std::array<QLineEdit*, 4> Text_WR_DATA_HEX{};
    QLineEdit* Text_MF_UL_Write_ASCII = nullptr;
    QComboBox* Combo_MF_UL_Page_Write = nullptr;
    QPushButton* Command_MF_UL_Write = nullptr;
    // The log.
    QPlainTextEdit* Text_Log = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the table that builds and wires the activation buttons.
    struct ActivationButton {
        QPushButton* Form_MifareUltraLight::*button;
        QGroupBox* Form_MifareUltraLight::*frame;
        const char* name;
        const char* caption;
        void (*routine)(Form_MifareUltraLight& form, std::uint8_t code);
        std::uint8_t code;
        int column; // in the frame's button grid
        int row;
    };
    static std::span<const ActivationButton> ActivationButtons();

    void BuildFrames();
    void BuildActivationButtons();
    void BuildCardFields();
    void BuildReadFrame();
    void BuildWriteFrame();
    void BuildLog();
    // The keyboard's way through the window: Tab in reading order.
    void SetTabOrder();
    void Place(QWidget* widget, int x, int y, int width, int height) const;

    // Opening steps 3 and 4.
    void FillPageList(QComboBox* list, int selected);

    // Read frame.
    void OnReadClicked();
    void OnReadAllClicked();

    // Write frame.
    void OnWritePageChosen(int index);
    bool OnHexKeyTyped(QLineEdit* box, QKeyEvent* key);
    void OnHexKeyReleased();
    void OnAsciiKeyReleased();
    // Marks the side the user changed the text of (typing, deleting,
    // pasting; never the window's own setText).
    void WatchEdits();
    void OnWriteClicked();
    void ResetPageEditor();
    void ColourEditor(bool hexSide);

    Workbench& workbench_;
    bool logSinkRegistered_ = false;
    // A side whose text the user changed since either side was last filled
    // from the other. Only a key coming up on such a side fills the other:
    // Tab, Shift, the arrows or the focus passing through change nothing.
    bool hexEdited_ = false;
    bool asciiEdited_ = false;
    std::array<std::uint8_t, 2> SavedAtqa{};
    std::array<std::uint8_t, 4> SavedUidPart{};
};
