#pragma once

#include "production/BatchRun.h"
#include "production/BatchText.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTimer;
class Workbench;

// "Batch Write...": tag after tag on the workbench's reader, each written
// from a template (or a message or dump file), read back, checked and, when
// asked, made read-only, with a row a tag in the table and in the log file.
// The run is production/BatchRun's; this window only gathers the job,
// looks at the field on a timer while it runs and shows what each tag got.
// The dialog is modal: while it is open nothing else uses the reader.
class Dialog_BatchWrite final : public QDialog {
    Q_OBJECT

public:
    Dialog_BatchWrite(Workbench& workbench, QWidget* parent);
    ~Dialog_BatchWrite() override;

    // "Start": the job checked (template, CSV and files), the lock confirmed,
    // the log opened, then the timer started. Nothing starts on an error.
    void RunStart();
    // "Stop": the run ends after the tag in hand.
    void RunStop();
    bool IsRunning() const { return run_.has_value(); }

    // The content kinds in Combo_Content's order.
    enum Kind { KindUri, KindText, KindMessage, KindDump };
    // Table_Tags columns.
    enum Column { ColumnNumber, ColumnUid, ColumnResult, ColumnContent, ColumnReason };

    QComboBox* Combo_Content = nullptr;
    QLineEdit* Text_Template = nullptr;
    QLineEdit* Text_Language = nullptr;
    QLineEdit* Text_File = nullptr; // the message or dump file
    QPushButton* Command_ChooseFile = nullptr;
    QSpinBox* Spin_Start = nullptr;
    QSpinBox* Spin_Count = nullptr; // 0: until stopped
    QLineEdit* Text_Csv = nullptr;
    QPushButton* Command_ChooseCsv = nullptr;
    QCheckBox* Check_Lock = nullptr;
    QCheckBox* Check_Format = nullptr; // a blank tag may get a capability container
    QLineEdit* Text_LogFile = nullptr;
    QPushButton* Command_ChooseLog = nullptr;
    QPushButton* Command_Start = nullptr;
    QPushButton* Command_Stop = nullptr;
    QLabel* Label_State = nullptr;
    QTableWidget* Table_Tags = nullptr;
    QLabel* Label_Tally = nullptr;
    QTimer* Timer_Step = nullptr;

    // A look at the field every StepIntervalMs while the run goes on.
    static constexpr int StepIntervalMs = 100;

public slots:
    // Closing the dialog (Close, Escape, the title bar) stops the run first.
    void done(int result) override;

private:
    void BuildFields();
    void BuildRun();
    void ShowKind(int kind);
    void ChooseFile();
    void ChooseCsv();
    void ChooseLog();

    // The job of the fields, or nullopt once the reason was shown.
    std::optional<BatchJob> GatherJob();
    bool GatherContent(BatchJob& job);
    bool GatherRows(BatchJob& job, std::vector<std::string>& columns);
    bool OpenLog();

    void Step();
    void ShowTag(const BatchTagResult& result);
    bool LogTag(const BatchTagResult& result);
    void ShowWaiting();
    // Ends the run: the timer stopped, the log closed, the fields free again
    // with the next number as the start of another run; state shown.
    void EndRun(const QString& state);
    void SetFieldsEnabled(bool enabled);
    void Inform(const QString& text);

    Workbench& workbench_;
    std::optional<BatchRun> run_;
    std::unique_ptr<BatchLog> log_;
    BatchTally tally_;
};
