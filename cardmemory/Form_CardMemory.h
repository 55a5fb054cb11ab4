#pragma once

#include "dumps/DumpFile.h"
#include "shell/Workbench.h"
#include "tags/NdefCompose.h"
#include "tags/TagRead.h"

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QSpinBox;
class QPushButton;
class QTableWidget;
class QTreeWidget;
struct NdefPlan;
struct WritePlan;

// The child window for a whole Type 2 tag: read it, see its pages with
// their roles and locks, its NDEF content, save and load dumps, compare a
// dump with the card and write one back. Every reader operation writes to
// Text_Log, which is also where the link's serial-debug text lands while the
// window exists.
class Form_CardMemory final : public QWidget, public LogSink {
    Q_OBJECT

public:
    Form_CardMemory(Workbench& workbench, QWidget* parent);
    ~Form_CardMemory() override;

    // LogSink: appended at the end; emptied; the text as shown.
    void AppendLog(const QString& text) override;
    void ClearLog() override;
    QString LogText() const override;

    void RunReadCard();
    void RunSaveDump();
    void RunLoadDump();
    void RunCompare();
    // What the map shows (a card read or a dump) against a dump file chosen.
    void RunCompareWithFile();
    void RunWriteToCard();
    // The record beside "Write NDEF" (with the records added before it) as
    // one message.
    void RunWriteNdef();
    // Keeps the record beside "Write NDEF" for the next message.
    void RunAddNdefRecord();
    // Makes the card's NDEF area read-only for good, asked every time.
    void RunLockNdef();
    // The page and bytes beside "Write Page", written alone with the guards
    // of Write to Card.
    void RunWritePage();
    // "Batch Write...": tag after tag from a template, in a dialog of its own.
    void RunBatchWrite();

    // What the map shows: the card's memory as last read, or a loaded dump.
    const TagMemory& ShownMemory() const { return shown_; }
    const std::optional<TagRead>& LastRead() const { return card_; }

    QPushButton* Command_ReadCard = nullptr;
    QPushButton* Command_LoadDump = nullptr;
    QPushButton* Command_SaveDump = nullptr;
    QPushButton* Command_Compare = nullptr;
    QPushButton* Command_WriteCard = nullptr;
    QProgressBar* ProgressBar_Card = nullptr;
    QLabel* Label_Shown = nullptr; // what the map shows, and whether it is incomplete
    // "Card"
    QGroupBox* Frame_Summary = nullptr;
    QLineEdit* Text_Kind = nullptr;
    QLineEdit* Text_UID = nullptr;
    QLineEdit* Text_Manufacturer = nullptr;
    QLineEdit* Text_Check = nullptr;
    QPlainTextEdit* Text_Locks = nullptr;
    QPlainTextEdit* Text_DumpFile = nullptr; // a loaded dump's layout, notes and extra fields
    // "NDEF"
    QTreeWidget* Tree_Ndef = nullptr;
    // "Memory"
    QTableWidget* Table_Memory = nullptr;
    // "Write"
    QGroupBox* Frame_Write = nullptr;
    QCheckBox* Check_WriteLockBytes = nullptr;
    QCheckBox* Check_WriteOtp = nullptr;
    QCheckBox* Check_WriteConfiguration = nullptr;
    QComboBox* Combo_NdefType = nullptr;
    QLineEdit* Text_NdefContent = nullptr;
    QLineEdit* Text_NdefLanguage = nullptr;
    QPushButton* Command_WriteNdef = nullptr;
    // Shown for the Wi-Fi, vCard and MIME records only: the network key, the
    // phone number, or the file with the payload; the Wi-Fi authentication;
    // the vCard's mail address.
    QLineEdit* Text_NdefDetail = nullptr;
    QComboBox* Combo_WifiAuth = nullptr;
    QLineEdit* Text_NdefMail = nullptr;
    QLabel* Label_NdefMessage = nullptr; // the records added, shown once there are any
    QSpinBox* Spin_Page = nullptr;       // filled from the map's current row
    QLineEdit* Text_PageData = nullptr;  // "E1 10 12 00"
    QPushButton* Command_WritePage = nullptr;
    QPlainTextEdit* Text_Log = nullptr;
    // The "Card" menu, offered to the main window while this window exists.
    QMenu* Menu_Card = nullptr;

    // Map columns.
    enum Column { ColumnPage, ColumnData, ColumnAscii, ColumnRole, ColumnLock, ColumnDump };

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildButtons();
    void BuildSummary();
    void BuildNdef();
    void BuildMap();
    void BuildWrite();
    void BuildNdefRecord(QGridLayout* grid);
    void ShowNdefKind(int index);
    // The record typed beside "Write NDEF"; false (with a message) when it is
    // not complete.
    bool TypedNdefRecord(NdefRecordRequest& record);
    void BuildLog();
    void BuildMenu();
    // The keyboard's way through the window: Tab in reading order.
    void SetTabOrder();

    // Shows memory (whole pages from page 0 of a tag of pages pages; 0: a
    // read that ended before the size was found) in the summary, map and
    // NDEF view.
    void ShowMemory(const TagMemory& memory, int pages, const QString& source);
    void MarkDifferences(const std::vector<int>& pages, const TagMemory& dump);
    // Reads the card for a write: logs the read; nullopt (with a message) when
    // it did not read completely.
    std::optional<TagRead> ReadForWrite(const QString& operation);
    TagRead ReadWithProgress();
    // Read Card: the read logged and shown (when anything was read).
    TagRead ReadAndShow();
    // Writes the plan to the card with uid, logs and shows the summary, and
    // reads the card again.
    // ndef: the write is that NDEF plan's, in its two steps.
    void WritePlanned(const WritePlan& plan, const std::vector<std::uint8_t>& uid,
                      const NdefPlan* ndef = nullptr);
    // Holds text for the log until the next AppendLog, which inserts both at
    // once: each insertion lays the log out again. The caller appends before
    // it returns to the event loop.
    void AppendLogWithNext(const QString& text);
    void Inform(const QString& text);
    bool Confirm(const QString& text);
    // done of total pages; 0 starts an operation. ShowProgress puts the last
    // count on the bar once the operation has returned.
    void SetProgress(int done, int total);
    void ShowProgress();

    Workbench& workbench_;
    QElapsedTimer progressDrawn_;
    struct {
        int done = 0;
        int total = 1;
    } progress_;
    bool logSinkRegistered_ = false;
    QString logHeld_; // by AppendLogWithNext
    TagMemory shown_;
    // The file Load Dump asks for ("Load Dump", "Compare with File"), or empty.
    QString ChooseDumpFile(const QString& title);
    int shownPages_ = 0; // of the tag shown; 0 or more than shown_ holds after a read cut short
    std::optional<TagRead> card_;
    std::vector<NdefRecordRequest> ndefRecords_; // added before the one typed
    std::optional<LoadedDump> dump_;
    bool shownIsDump_ = false; // the map shows dump_ as loaded
    QString dumpName_;
};
