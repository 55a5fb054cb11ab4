#include "cardmemory/Dialog_BatchWrite.h"

#include "dumps/DumpFile.h"
#include "production/BatchTemplate.h"
#include "production/CsvTable.h"
#include "shell/MessageBoxes.h"
#include "shell/QtUserFile.h"
#include "shell/Workbench.h"
#include "tags/NdefCompose.h"
#include "tagtext/NdefText.h"
#include "tagtext/ReaderText.h"
#include "text/ShownText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <ctime>

namespace {

// A CSV file of a batch: some thousand rows of links and names.
constexpr std::size_t LargestCsvFile = 4 * 1024 * 1024;
// An NDEF message file: one TLV's worth at most (65534 bytes).
constexpr std::size_t LargestMessageFile = 64 * 1024;

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// What came from a file, a tag or a template, safe to show in a cell.
QString Shown(const std::string& text)
{
    return QString::fromStdString(EscapeControls(text));
}

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    item->setToolTip(text);
    return item;
}

} // namespace

Dialog_BatchWrite::Dialog_BatchWrite(Workbench& workbench, QWidget* parent)
    : QDialog(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("Dialog_BatchWrite"));
    setWindowTitle(tr("Batch Write"));
    setModal(true);
    BuildFields();
    BuildRun();
    ShowKind(KindUri);
    SetFieldsEnabled(true);
}

Dialog_BatchWrite::~Dialog_BatchWrite() = default;

void Dialog_BatchWrite::BuildFields()
{
    Combo_Content = Named(new QComboBox(this), "Combo_Content");
    Combo_Content->addItems(
        {tr("URI template"), tr("Text template"), tr("NDEF message file"), tr("Dump file")});
    Text_Template = Named(new QLineEdit(this), "Text_Template");
    Text_Template->setPlaceholderText(QStringLiteral("https://example.com/t/{n:05}?u={uid}"));
    Text_Language = Named(new QLineEdit(QStringLiteral("en"), this), "Text_Language");
    Text_Language->setMaximumWidth(
        Text_Language->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    Text_File = Named(new QLineEdit(this), "Text_File");
    Command_ChooseFile = Named(new QPushButton(tr("Browse..."), this), "Command_ChooseFile");
    Spin_Start = Named(new QSpinBox(this), "Spin_Start");
    Spin_Start->setRange(0, INT_MAX);
    Spin_Start->setValue(1);
    Spin_Count = Named(new QSpinBox(this), "Spin_Count");
    Spin_Count->setRange(0, INT_MAX);
    Spin_Count->setSpecialValueText(tr("until stopped"));
    Text_Csv = Named(new QLineEdit(this), "Text_Csv");
    Text_Csv->setPlaceholderText(tr("none"));
    Command_ChooseCsv = Named(new QPushButton(tr("Browse..."), this), "Command_ChooseCsv");
    Check_Lock = Named(new QCheckBox(tr("Lock each tag after it verified"), this), "Check_Lock");
    Check_Format =
        Named(new QCheckBox(tr("Give blank tags a capability container (page 3 is one-way)"), this),
              "Check_Format");
    Text_LogFile = Named(new QLineEdit(this), "Text_LogFile");
    Text_LogFile->setPlaceholderText(tr("none"));
    Command_ChooseLog = Named(new QPushButton(tr("Browse..."), this), "Command_ChooseLog");

    connect(Combo_Content, &QComboBox::currentIndexChanged, this, &Dialog_BatchWrite::ShowKind);
    connect(Command_ChooseFile, &QPushButton::clicked, this, &Dialog_BatchWrite::ChooseFile);
    connect(Command_ChooseCsv, &QPushButton::clicked, this, &Dialog_BatchWrite::ChooseCsv);
    connect(Command_ChooseLog, &QPushButton::clicked, this, &Dialog_BatchWrite::ChooseLog);
}

void Dialog_BatchWrite::BuildRun()
{
    Command_Start = Named(new QPushButton(tr("Start"), this), "Command_Start");
    Command_Stop = Named(new QPushButton(tr("Stop"), this), "Command_Stop");
    auto* close = Named(new QPushButton(tr("Close"), this), "Command_Close");
    Label_State = Named(new QLabel(this), "Label_State");
    Label_State->setTextFormat(Qt::PlainText);
    Table_Tags = Named(new QTableWidget(0, ColumnReason + 1, this), "Table_Tags");
    Table_Tags->setAccessibleName(tr("Tags done"));
    Table_Tags->setHorizontalHeaderLabels(
        {tr("Number"), tr("UID"), tr("Result"), tr("Content"), tr("Reason")});
    Table_Tags->verticalHeader()->hide();
    Table_Tags->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Tags->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_Tags->setWordWrap(false);
    QHeaderView* header = Table_Tags->horizontalHeader();
    for (int column : {ColumnNumber, ColumnUid, ColumnResult})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->resizeSection(ColumnContent, 280);
    header->setStretchLastSection(true);
    Label_Tally = Named(new QLabel(BatchTallyText(tally_), this), "Label_Tally");
    Label_Tally->setTextFormat(Qt::PlainText);
    Timer_Step = Named(new QTimer(this), "Timer_Step");
    Timer_Step->setInterval(StepIntervalMs);

    connect(Command_Start, &QPushButton::clicked, this, &Dialog_BatchWrite::RunStart);
    connect(Command_Stop, &QPushButton::clicked, this, &Dialog_BatchWrite::RunStop);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(Timer_Step, &QTimer::timeout, this, &Dialog_BatchWrite::Step);

    const auto withButton = [this](QLineEdit* field, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    auto* templateRow = new QHBoxLayout;
    templateRow->addWidget(Text_Template, 1);
    templateRow->addWidget(Text_Language);
    auto* form = new QFormLayout;
    form->addRow(tr("Content"), Combo_Content);
    form->addRow(tr("Template"), templateRow);
    form->addRow(tr("File"), withButton(Text_File, Command_ChooseFile));
    form->addRow(tr("Start number"), Spin_Start);
    form->addRow(tr("Count"), Spin_Count);
    form->addRow(tr("CSV file"), withButton(Text_Csv, Command_ChooseCsv));
    form->addRow(tr("Log file"), withButton(Text_LogFile, Command_ChooseLog));
    form->addRow(QString(), Check_Format);
    form->addRow(QString(), Check_Lock);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command_Start);
    buttons->addWidget(Command_Stop);
    buttons->addWidget(Label_State, 1);
    buttons->addWidget(close);

    auto* whole = new QVBoxLayout(this);
    whole->addLayout(form);
    whole->addLayout(buttons);
    whole->addWidget(Table_Tags, 1);
    whole->addWidget(Label_Tally);
    resize(720, 520);
}

void Dialog_BatchWrite::ShowKind(int kind)
{
    const bool fromTemplate = kind == KindUri || kind == KindText;
    Text_Template->setEnabled(fromTemplate);
    Text_Language->setEnabled(kind == KindText);
    Text_File->setEnabled(!fromTemplate);
    Command_ChooseFile->setEnabled(!fromTemplate);
    // CSV columns fill a template; a file's content is the same on every tag.
    Text_Csv->setEnabled(fromTemplate);
    Command_ChooseCsv->setEnabled(fromTemplate);
}

void Dialog_BatchWrite::SetFieldsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Combo_Content, Spin_Start, Spin_Count,
                                                      Check_Format, Check_Lock, Text_LogFile,
                                                      Command_ChooseLog, Command_Start})
        w->setEnabled(enabled);
    Command_Stop->setEnabled(!enabled);
    if (enabled) {
        ShowKind(Combo_Content->currentIndex());
    } else {
        for (QWidget* w :
             std::initializer_list<QWidget*>{Text_Template, Text_Language, Text_File,
                                             Command_ChooseFile, Text_Csv, Command_ChooseCsv})
            w->setEnabled(false);
    }
}

void Dialog_BatchWrite::ChooseFile()
{
    const bool dump = Combo_Content->currentIndex() == KindDump;
    FileDialogRequest request;
    request.title = dump ? tr("Dump File") : tr("NDEF Message File");
    QStringList patterns;
    for (const DumpFormatName& name : DumpFormatNames())
        patterns << QStringLiteral("*.%1").arg(QLatin1String(name.extension));
    patterns.removeDuplicates();
    request.filter = (dump ? tr("Dump files (%1)").arg(patterns.join(QLatin1Char(' ')))
                           : tr("NDEF messages (*.ndef)"))
                     + QStringLiteral(";;") + tr("All files (*)");
    if (const QString path = workbench_.Messages().ChooseFileToOpen(this, request); !path.isEmpty())
        Text_File->setText(path);
}

void Dialog_BatchWrite::ChooseCsv()
{
    FileDialogRequest request;
    request.title = tr("CSV File");
    request.filter = tr("CSV files (*.csv);;All files (*)");
    if (const QString path = workbench_.Messages().ChooseFileToOpen(this, request); !path.isEmpty())
        Text_Csv->setText(path);
}

void Dialog_BatchWrite::ChooseLog()
{
    FileDialogRequest request;
    request.title = tr("Log File");
    request.filter = tr("CSV files (*.csv);;All files (*)");
    request.suffix = QStringLiteral("csv");
    request.confirmReplace = false; // the log is appended to, never replaced
    if (const QString path = workbench_.Messages().ChooseFileToSave(this, request); !path.isEmpty())
        Text_LogFile->setText(path);
}

void Dialog_BatchWrite::Inform(const QString& text)
{
    workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(), text);
}

void Dialog_BatchWrite::RunStart()
{
    if (IsRunning())
        return;
    if (!workbench_.IsLinkOpen()) {
        Inform(tr("Open the reader's interface first: a batch is written on the reader."));
        return;
    }
    std::optional<BatchJob> job = GatherJob();
    if (!job)
        return;
    if (job->lock
        && !workbench_.Messages().ConfirmWarning(this, MessageBoxes::ApplicationTitle(),
                                                 BatchLockQuestion(job->count)))
        return;
    if (!OpenLog())
        return;
    Table_Tags->setRowCount(0);
    tally_ = {};
    Label_Tally->setText(BatchTallyText(tally_));
    run_.emplace(std::move(*job));
    SetFieldsEnabled(false);
    ShowWaiting();
    Timer_Step->start();
}

void Dialog_BatchWrite::RunStop()
{
    if (IsRunning())
        EndRun(tr("Stopped."));
}

void Dialog_BatchWrite::done(int result)
{
    RunStop();
    QDialog::done(result);
}

std::optional<BatchJob> Dialog_BatchWrite::GatherJob()
{
    BatchJob job;
    job.start = static_cast<std::uint64_t>(Spin_Start->value());
    job.count = static_cast<std::uint64_t>(Spin_Count->value());
    job.lock = Check_Lock->isChecked();
    job.mayFormat = Check_Format->isChecked();
    if (!GatherContent(job))
        return std::nullopt;
    return job;
}

bool Dialog_BatchWrite::GatherContent(BatchJob& job)
{
    const int kind = Combo_Content->currentIndex();
    if (kind == KindUri || kind == KindText) {
        job.content = kind == KindUri ? BatchContent::Uri : BatchContent::Text;
        job.pattern = Text_Template->text().toStdString();
        job.language = Text_Language->text().toStdString();
        if (job.pattern.empty()) {
            Inform(kind == KindUri
                       ? tr("Type the template first: the URI each tag gets, with {n}, {uid} "
                            "or the CSV file's columns in it.")
                       : tr("Type the template first: the text each tag gets, with {n}, {uid} "
                            "or the CSV file's columns in it."));
            return false;
        }
        if (kind == KindText) {
            // The language is the same on every tag: a code the composer
            // refuses would refuse each of them.
            NdefRecordRequest sample;
            sample.kind = ComposeKind::Text;
            sample.content = "-";
            sample.language = job.language;
            if (const ComposedMessage composed = ComposeNdefMessage({sample});
                composed.error != NdefComposeOk) {
                Inform(NdefComposeRefusalText(composed));
                return false;
            }
        }
        std::vector<std::string> columns;
        if (!GatherRows(job, columns))
            return false;
        if (const ExpandedTemplate checked = CheckTemplate(job.pattern, columns);
            checked.error != BatchTemplateOk) {
            Inform(BatchTemplateErrorText(checked.error, checked.field));
            return false;
        }
        return true;
    }
    const QString path = Text_File->text();
    if (path.isEmpty()) {
        Inform(kind == KindDump ? tr("Choose the dump file first.")
                                : tr("Choose the NDEF message file first."));
        return false;
    }
    if (kind == KindDump) {
        job.content = BatchContent::Dump;
        const LoadedDump dump = LoadDump(path);
        if (dump.error != DumpOk) {
            Inform(tr("The dump was not loaded: %1").arg(Quoted(dump.why, ReasonLimit)));
            return false;
        }
        job.dump = dump.memory;
        return true;
    }
    job.content = BatchContent::Message;
    QByteArray bytes;
    QString why;
    if (ReadUserFile(path, LargestMessageFile, bytes, why) != FileOk) {
        Inform(tr("The NDEF message file was not read: %1").arg(Quoted(why, ReasonLimit)));
        return false;
    }
    const ComposedMessage message =
        CheckedNdefMessage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (message.error != NdefComposeOk) {
        Inform(NdefComposeRefusalText(message));
        return false;
    }
    job.bytes = message.bytes;
    return true;
}

bool Dialog_BatchWrite::GatherRows(BatchJob& job, std::vector<std::string>& columns)
{
    const QString path = Text_Csv->text();
    if (path.isEmpty())
        return true;
    QByteArray bytes;
    QString why;
    if (ReadUserFile(path, LargestCsvFile, bytes, why) != FileOk) {
        Inform(tr("The CSV file was not read: %1").arg(Quoted(why, ReasonLimit)));
        return false;
    }
    CsvTable table = ParseCsv(std::string_view(bytes.constData(), bytes.size()));
    if (table.error != CsvOk) {
        Inform(CsvErrorText(table));
        return false;
    }
    columns = std::move(table.columns);
    job.rows = std::move(table.rows);
    return true;
}

bool Dialog_BatchWrite::OpenLog()
{
    const QString path = Text_LogFile->text();
    if (path.isEmpty())
        return true;
    auto log = std::make_unique<BatchLog>();
    FileFacts facts;
    if (const int result = log->Open(LocalPath(path), &facts); result != FileOk) {
        Inform(tr("The log file cannot be opened, so the run did not start: %1")
                   .arg(Quoted(FileResultText(result, facts), ReasonLimit)));
        return false;
    }
    log_ = std::move(log);
    return true;
}

void Dialog_BatchWrite::Step()
{
    if (!run_)
        return;
    if (!workbench_.IsLinkOpen()) {
        EndRun(tr("Stopped: the reader's interface is closed."));
        return;
    }
    const std::optional<BatchTagResult> result = run_->Step(workbench_.Reader());
    if (result) {
        ShowTag(*result);
        if (!LogTag(*result))
            return;
    }
    if (run_->Done()) {
        EndRun(tr("Done: %1 tags written.").arg(run_->TagsWritten()));
        return;
    }
    ShowWaiting();
}

void Dialog_BatchWrite::ShowTag(const BatchTagResult& r)
{
    const int row = Table_Tags->rowCount();
    Table_Tags->insertRow(row);
    Table_Tags->setItem(row, ColumnNumber, Cell(QString::number(r.number)));
    Table_Tags->setItem(row, ColumnUid, Cell(HexText(r.uid)));
    Table_Tags->setItem(row, ColumnResult, Cell(BatchOutcomeText(r.outcome)));
    Table_Tags->setItem(row, ColumnContent, Cell(Shown(r.content)));
    Table_Tags->setItem(row, ColumnReason, Cell(BatchReasonText(r)));
    Table_Tags->scrollToBottom();
    tally_.Count(r.outcome);
    Label_Tally->setText(BatchTallyText(tally_));
}

bool Dialog_BatchWrite::LogTag(const BatchTagResult& result)
{
    if (!log_)
        return true;
    const int written = log_->Append(BatchLogRowOf(result, std::time(nullptr)));
    if (written == FileOk)
        return true;
    // A run that goes on without its log would lose the rows it promised.
    EndRun(tr("Stopped: the log file could not be written."));
    Inform(tr("The log file could not be written, so the run was stopped: %1")
               .arg(Quoted(FileResultText(written), ReasonLimit)));
    return false;
}

void Dialog_BatchWrite::ShowWaiting()
{
    Label_State->setText(run_->WaitingForRemoval()
                             ? tr("Take the tag away, then place the next one.")
                             : tr("Place a tag on the reader."));
}

void Dialog_BatchWrite::EndRun(const QString& state)
{
    Timer_Step->stop();
    // Another Start goes on from the next number.
    if (run_)
        Spin_Start->setValue(
            static_cast<int>(std::min<std::uint64_t>(run_->NextNumber(), INT_MAX)));
    run_.reset();
    log_.reset();
    SetFieldsEnabled(true);
    Label_State->setText(state);
}
