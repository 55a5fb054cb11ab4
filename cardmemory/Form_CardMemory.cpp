#include "cardmemory/Form_CardMemory.h"

#include "cardmemory/Dialog_BatchWrite.h"
#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "shell/MessageBoxes.h"
#include "shell/widgets/ScrolledContent.h"
#include "shell/widgets/TextSizeDelegate.h"
#include "shell/widgets/TextSizeHeader.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption)
{
    return Named(new QPushButton(caption, parent), name);
}

QLineEdit* NewField(QWidget* parent, const char* name)
{
    auto* field = Named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    return field;
}

QFont FixedFont()
{
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

} // namespace

Form_CardMemory::Form_CardMemory(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("Form_CardMemory"));
    BuildButtons();
    BuildSummary();
    BuildNdef();
    BuildMap();
    BuildWrite();
    BuildLog();
    BuildMenu();

    auto* top = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Command_ReadCard, Command_LoadDump, Command_SaveDump,
                                         Command_Compare, Command_WriteCard})
        top->addWidget(w);
    top->addWidget(ProgressBar_Card, 1);
    top->addWidget(Label_Shown, 2);

    // The card on the left, its pages on the right; below, the write options
    // beside the log.
    auto* left = new QVBoxLayout;
    left->addWidget(Frame_Summary);
    auto* ndefFrame = Named(new QGroupBox(tr("NDEF"), this), "Frame_Ndef");
    auto* ndefLayout = new QVBoxLayout(ndefFrame);
    ndefLayout->addWidget(Tree_Ndef);
    left->addWidget(ndefFrame, 1);

    auto* mapFrame = Named(new QGroupBox(tr("Memory"), this), "Frame_Memory");
    auto* mapLayout = new QVBoxLayout(mapFrame);
    mapLayout->addWidget(Table_Memory);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 4);
    middle->addWidget(mapFrame, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame_Write, 4);
    bottom->addWidget(Text_Log, 5);

    // All of it scrolls where the window is smaller than it.
    auto* whole = new QVBoxLayout(ScrolledContent(this));
    whole->addLayout(top);
    whole->addLayout(middle, 1);
    whole->addLayout(bottom);

    // Opening: caption, card mode when the link is open, the log registered.
    workbench_.SetCaption(tr("Orvanta - Card Memory"));
    if (workbench_.IsLinkOpen())
        workbench_.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);
    workbench_.SetLogSink(this);
    logSinkRegistered_ = true;
    workbench_.OfferWindowMenu(Menu_Card);
    ShowMemory({}, 0, QString());
    SetTabOrder();
}

Form_CardMemory::~Form_CardMemory()
{
    if (logSinkRegistered_)
        workbench_.SetLogSink(nullptr);
    delete Menu_Card;
}

void Form_CardMemory::closeEvent(QCloseEvent* event)
{
    workbench_.ClearSerialDebug();
    workbench_.SetLogSink(nullptr);
    logSinkRegistered_ = false;
    event->accept();
}

void Form_CardMemory::BuildButtons()
{
    Command_ReadCard = NewButton(this, "Command_ReadCard", tr("Read Card"));
    Command_LoadDump = NewButton(this, "Command_LoadDump", tr("Load Dump..."));
    Command_SaveDump = NewButton(this, "Command_SaveDump", tr("Save Dump..."));
    Command_Compare = NewButton(this, "Command_Compare", tr("Compare"));
    Command_WriteCard = NewButton(this, "Command_WriteCard", tr("Write to Card"));
    ProgressBar_Card = Named(new QProgressBar(this), "ProgressBar_Card");
    ProgressBar_Card->setRange(0, 1);
    ProgressBar_Card->setValue(0);
    ProgressBar_Card->setFormat(tr("%v of %m pages"));
    Label_Shown = Named(new QLabel(this), "Label_Shown");
    Label_Shown->setTextFormat(Qt::PlainText); // it quotes file names

    connect(Command_ReadCard, &QPushButton::clicked, this, &Form_CardMemory::RunReadCard);
    connect(Command_LoadDump, &QPushButton::clicked, this, &Form_CardMemory::RunLoadDump);
    connect(Command_SaveDump, &QPushButton::clicked, this, &Form_CardMemory::RunSaveDump);
    connect(Command_Compare, &QPushButton::clicked, this, &Form_CardMemory::RunCompare);
    connect(Command_WriteCard, &QPushButton::clicked, this, &Form_CardMemory::RunWriteToCard);
}

void Form_CardMemory::BuildSummary()
{
    Frame_Summary = Named(new QGroupBox(tr("Card"), this), "Frame_Summary");
    Text_Kind = NewField(Frame_Summary, "Text_Kind");
    Text_UID = NewField(Frame_Summary, "Text_UID");
    Text_Manufacturer = NewField(Frame_Summary, "Text_Manufacturer");
    Text_Check = NewField(Frame_Summary, "Text_Check");
    Text_Locks = Named(new QPlainTextEdit(Frame_Summary), "Text_Locks");
    Text_Locks->setReadOnly(true);
    Text_Locks->setMaximumHeight(Text_Locks->fontMetrics().lineSpacing() * 6);
    Text_DumpFile = Named(new QPlainTextEdit(Frame_Summary), "Text_DumpFile");
    Text_DumpFile->setReadOnly(true);
    Text_DumpFile->setMaximumHeight(Text_DumpFile->fontMetrics().lineSpacing() * 6);
    Text_UID->setFont(FixedFont());

    auto* form = new QFormLayout(Frame_Summary);
    form->addRow(tr("Kind"), Text_Kind);
    form->addRow(tr("UID"), Text_UID);
    form->addRow(tr("Manufacturer"), Text_Manufacturer);
    form->addRow(tr("Check bytes"), Text_Check);
    form->addRow(tr("Locks"), Text_Locks);
    form->addRow(tr("Dump file"), Text_DumpFile);
}

void Form_CardMemory::BuildNdef()
{
    Tree_Ndef = Named(new QTreeWidget(this), "Tree_Ndef");
    Tree_Ndef->setAccessibleName(tr("NDEF content"));
    Tree_Ndef->setColumnCount(2);
    Tree_Ndef->setHeaderLabels({tr("Field"), tr("Value")});
    Tree_Ndef->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Tree_Ndef->setItemDelegate(new TextSizeDelegate(Tree_Ndef));
}

void Form_CardMemory::BuildMap()
{
    Table_Memory = Named(new QTableWidget(this), "Table_Memory");
    Table_Memory->setAccessibleName(tr("Card memory"));
    Table_Memory->setColumnCount(ColumnDump + 1);
    // The labels are measured once: the columns are sized to their contents on every fill.
    TextSizeHeader::Replace(Table_Memory);
    Table_Memory->setHorizontalHeaderLabels(
        {tr("Page"), tr("Data"), tr("ASCII"), tr("Role"), tr("Lock"), tr("Dump")});
    Table_Memory->verticalHeader()->hide();
    Table_Memory->verticalHeader()->setDefaultSectionSize(Table_Memory->fontMetrics().height() + 6);
    Table_Memory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_Memory->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_Memory->setFont(FixedFont());
    // Page numbers, roles and many bytes repeat from row to row and read to read.
    Table_Memory->setItemDelegate(new TextSizeDelegate(Table_Memory));
    Table_Memory->horizontalHeader()->setStretchLastSection(true);
    Table_Memory->setColumnHidden(ColumnDump, true);
    // The row chosen in the map is the page "Write Page" edits.
    connect(Table_Memory, &QTableWidget::currentCellChanged, this, [this](int row) {
        const std::optional<PageBytes> page = shown_.Page(row);
        if (!page)
            return;
        Spin_Page->setValue(row);
        Text_PageData->setText(HexText({page->begin(), page->end()}));
    });
}

void Form_CardMemory::BuildWrite()
{
    Frame_Write = Named(new QGroupBox(tr("Write"), this), "Frame_Write");
    Check_WriteLockBytes =
        Named(new QCheckBox(tr("Lock bytes (page 2, dynamic lock)"), Frame_Write),
              "Check_WriteLockBytes");
    Check_WriteOtp = Named(new QCheckBox(tr("OTP / capability container (page 3)"), Frame_Write),
                           "Check_WriteOtp");
    Check_WriteConfiguration =
        Named(new QCheckBox(tr("Configuration pages"), Frame_Write), "Check_WriteConfiguration");
    Combo_NdefType = Named(new QComboBox(Frame_Write), "Combo_NdefType");
    Combo_NdefType->addItems({tr("URI"), tr("Text")});
    Combo_NdefType->setAccessibleName(tr("NDEF record type"));
    Text_NdefContent = Named(new QLineEdit(Frame_Write), "Text_NdefContent");
    Text_NdefContent->setPlaceholderText(QStringLiteral("https://example.com"));
    Text_NdefContent->setAccessibleName(tr("NDEF record content"));
    Text_NdefLanguage =
        Named(new QLineEdit(QStringLiteral("en"), Frame_Write), "Text_NdefLanguage");
    Text_NdefLanguage->setAccessibleName(tr("NDEF text language"));
    Text_NdefLanguage->setMaximumWidth(
        Text_NdefLanguage->fontMetrics().horizontalAdvance(QStringLiteral("MMMMMM")));
    Command_WriteNdef = NewButton(Frame_Write, "Command_WriteNdef", tr("Write NDEF"));
    connect(Command_WriteNdef, &QPushButton::clicked, this, &Form_CardMemory::RunWriteNdef);
    connect(Combo_NdefType, &QComboBox::currentIndexChanged, this, &Form_CardMemory::ShowNdefKind);
    Text_NdefLanguage->setEnabled(false);
    Spin_Page = Named(new QSpinBox(Frame_Write), "Spin_Page");
    Spin_Page->setRange(0, 255);
    Spin_Page->setPrefix(tr("Page "));
    Spin_Page->setAccessibleName(tr("Page to write"));
    Text_PageData = Named(new QLineEdit(Frame_Write), "Text_PageData");
    Text_PageData->setPlaceholderText(QStringLiteral("00 00 00 00"));
    Text_PageData->setFont(FixedFont());
    Text_PageData->setAccessibleName(tr("Page bytes to write"));
    Command_WritePage = NewButton(Frame_Write, "Command_WritePage", tr("Write Page"));
    connect(Command_WritePage, &QPushButton::clicked, this, &Form_CardMemory::RunWritePage);

    auto* grid = new QGridLayout(Frame_Write);
    grid->addWidget(new QLabel(tr("Write to Card also writes:"), Frame_Write), 0, 0, 1, 4);
    grid->addWidget(Check_WriteLockBytes, 1, 0, 1, 4);
    grid->addWidget(Check_WriteOtp, 2, 0, 1, 4);
    grid->addWidget(Check_WriteConfiguration, 3, 0, 1, 4);
    grid->addWidget(Combo_NdefType, 4, 0);
    grid->addWidget(Text_NdefContent, 4, 1);
    grid->addWidget(Text_NdefLanguage, 4, 2);
    grid->addWidget(Command_WriteNdef, 4, 3);
    grid->addWidget(Spin_Page, 5, 0);
    grid->addWidget(Text_PageData, 5, 1, 1, 2);
    grid->addWidget(Command_WritePage, 5, 3);
    BuildNdefRecord(grid);
    grid->setColumnStretch(1, 1);
}

void Form_CardMemory::BuildLog()
{
    Text_Log = Named(new QPlainTextEdit(this), "Text_Log");
    Text_Log->setAccessibleName(tr("Log"));
    Text_Log->setReadOnly(true);
    Text_Log->setFont(FixedFont());
}

void Form_CardMemory::BuildMenu()
{
    Menu_Card = new QMenu(tr("Card"));
    Menu_Card->setObjectName(QStringLiteral("mnu_CardMemory"));
    Menu_Card->menuAction()->setObjectName(QStringLiteral("mnu_CardMemory"));
    const auto add = [this](const char* name, const QString& caption,
                            void (Form_CardMemory::*run)()) {
        QAction* action = Menu_Card->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    add("mnu_CardRead", tr("Read Card"), &Form_CardMemory::RunReadCard);
    add("mnu_CardCompare", tr("Compare"), &Form_CardMemory::RunCompare);
    add("mnu_CardWrite", tr("Write to Card"), &Form_CardMemory::RunWriteToCard);
    add("mnu_CardWriteNdef", tr("Write NDEF"), &Form_CardMemory::RunWriteNdef);
    add("mnu_CardWritePage", tr("Write Page"), &Form_CardMemory::RunWritePage);
    add("mnu_CardAddNdefRecord", tr("Add Record to NDEF Message"),
        &Form_CardMemory::RunAddNdefRecord);
    add("mnu_CardLockNdef", tr("Make NDEF Read-Only..."), &Form_CardMemory::RunLockNdef);
    add("mnu_CardBatchWrite", tr("Batch Write..."), &Form_CardMemory::RunBatchWrite);
    Menu_Card->addSeparator();
    add("mnu_CardSaveDump", tr("Save Dump..."), &Form_CardMemory::RunSaveDump);
    add("mnu_CardLoadDump", tr("Load Dump..."), &Form_CardMemory::RunLoadDump);
    add("mnu_CardCompareFile", tr("Compare with File..."), &Form_CardMemory::RunCompareWithFile);
}

// The batch dialog is modal: while it runs, this window's reads and writes
// wait.
void Form_CardMemory::RunBatchWrite()
{
    auto* dialog = new Dialog_BatchWrite(workbench_, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void Form_CardMemory::AppendLogWithNext(const QString& text)
{
    logHeld_ += text;
}

void Form_CardMemory::AppendLog(const QString& text)
{
    QTextCursor cursor = Text_Log->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(logHeld_.isEmpty() ? text : std::exchange(logHeld_, QString()) + text);
    Text_Log->setTextCursor(cursor);
    Text_Log->ensureCursorVisible();
}

void Form_CardMemory::ClearLog()
{
    logHeld_.clear();
    Text_Log->clear();
}

QString Form_CardMemory::LogText() const
{
    return Text_Log->toPlainText();
}

void Form_CardMemory::Inform(const QString& text)
{
    workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(), text);
}

bool Form_CardMemory::Confirm(const QString& text)
{
    return workbench_.Messages().ConfirmWarning(this, MessageBoxes::ApplicationTitle(), text);
}

void Form_CardMemory::SetProgress(int done, int total)
{
    // A bar whose value changes paints itself at once, a cost per page while
    // the read blocks the event loop: the bar is given the count and painted
    // at most every ProgressPaintMs; ShowProgress gives it the last count,
    // which it draws when the loop runs again.
    constexpr qint64 ProgressPaintMs = 100;
    if (done == 0)
        progressDrawn_.start();
    progress_ = {done, std::max(1, total)};
    if (progressDrawn_.isValid() && progressDrawn_.elapsed() >= ProgressPaintMs) {
        ProgressBar_Card->setRange(0, progress_.total);
        ProgressBar_Card->setValue(progress_.done);
        progressDrawn_.start();
    }
}

void Form_CardMemory::ShowProgress()
{
    if (ProgressBar_Card->maximum() == progress_.total
        && ProgressBar_Card->value() == progress_.done)
        return;
    ProgressBar_Card->setUpdatesEnabled(false);
    ProgressBar_Card->setRange(0, progress_.total);
    ProgressBar_Card->setValue(progress_.done);
    ProgressBar_Card->setUpdatesEnabled(true);
}

// The fields are made in reading order. In the memory map the arrow keys
// move between pages; Tab goes on to the write options instead of walking
// every cell.
void Form_CardMemory::SetTabOrder()
{
    Table_Memory->setTabKeyNavigation(false);
}
