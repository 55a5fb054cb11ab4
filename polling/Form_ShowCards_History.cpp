// The history table below the polling frame, its status line and the
// window's "Cards" menu.
#include "polling/Form_ShowCards.h"

#include "link/ReaderCommands.h"
#include "polling/HistoryTableModel.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/CardEnrolment.h"
#include "readerconfig/ReaderConfigText.h"
#include "shell/FileDialogs.h"
#include "shell/MessageBoxes.h"
#include "shell/QtUserFile.h"
#include "shell/Workbench.h"
#include "shell/widgets/WaitCursor.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <algorithm>
#include <iterator>

namespace {

QAction* NewEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

void Form_ShowCards::CreateHistoryTable()
{
    historyModel_ = new HistoryTableModel(history_, this);
    Table_History = new QTableView(this);
    Table_History->setObjectName(QStringLiteral("Table_History"));
    Table_History->setModel(historyModel_);
    Table_History->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_History->setSelectionMode(QAbstractItemView::SingleSelection);
    Table_History->setAccessibleName(tr("Card history"));
    Table_History->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Table_History, &QWidget::customContextMenuRequested, this,
            &Form_ShowCards::ShowRowMenu);
    Table_History->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_History->verticalHeader()->hide();
    Table_History->horizontalHeader()->setStretchLastSection(true);
    Table_History->setWordWrap(false);
    // Every row one line high, so no row is measured.
    const QFontMetrics metrics(Table_History->font());
    Table_History->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table_History->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Wide enough for the longest text of each column.
    const QString widest[] = {
        QStringLiteral("88 88 88 88 88 88 88 88"), QStringLiteral("Philips Mifare Ultra Light"),
        QStringLiteral("8888-88-88 88:88:88"), QStringLiteral("8888-88-88 88:88:88"),
        HistoryTableModel::tr("Times seen")};
    for (int column = 0; column < HistoryTableModel::NewColumn; ++column)
        Table_History->setColumnWidth(column, metrics.horizontalAdvance(widest[column]) + 24);

    Label_HistoryStatus = new QLabel(this);
    Label_HistoryStatus->setObjectName(QStringLiteral("Label_HistoryStatus"));
}

void Form_ShowCards::CreateCardsMenu()
{
    mnu_Cards = new QMenu(tr("Cards"), this);
    mnu_Cards->setObjectName(QStringLiteral("mnu_Cards"));
    mnu_Cards->menuAction()->setObjectName(QStringLiteral("mnu_Cards"));
    connect(NewEntry(mnu_Cards, "mnu_ExportHistory", tr("Export History...")), &QAction::triggered,
            this, &Form_ShowCards::ExportHistory);
    connect(NewEntry(mnu_Cards, "mnu_ClearHistory", tr("Clear History")), &QAction::triggered, this,
            &Form_ShowCards::ClearHistory);
    mnu_Cards->addSeparator();
    mnu_CopyUid = mnu_Cards->addMenu(tr("Copy UID"));
    mnu_CopyUid->setObjectName(QStringLiteral("mnu_CopyUid"));
    AddCopyEntries(mnu_CopyUid);
    mnu_AddToReaderList = NewEntry(mnu_Cards, "mnu_AddToReaderList", tr("Add to Reader List"));
    connect(mnu_AddToReaderList, &QAction::triggered, this, &Form_ShowCards::AddToReaderList);
    workbench_.OfferWindowMenu(mnu_Cards);

    // Without a row selected they would do nothing: they say so by being
    // greyed, whatever changes the selection or the rows.
    const auto enable = [this] { EnableRowEntries(); };
    connect(Table_History->selectionModel(), &QItemSelectionModel::selectionChanged, this, enable);
    connect(Table_History->selectionModel(), &QItemSelectionModel::currentChanged, this, enable);
    connect(historyModel_, &QAbstractItemModel::modelReset, this, enable);
    connect(historyModel_, &QAbstractItemModel::rowsRemoved, this, enable);
    EnableRowEntries();
}

void Form_ShowCards::EnableRowEntries()
{
    EnableRowEntries(mnu_CopyUid, mnu_AddToReaderList);
}

void Form_ShowCards::EnableRowEntries(QMenu* copy, QAction* addToReaderList) const
{
    copy->menuAction()->setEnabled(SelectedUid().has_value());
    addToReaderList->setEnabled(!SelectedUids().empty());
    EnableCopyForms(copy);
}

void Form_ShowCards::EnableCopyForms(QMenu* copy) const
{
    const std::optional<ByteBuffer> uid = SelectedUid();
    const QList<QAction*> entries = copy->actions();
    for (std::size_t i = 0; i < std::size(AllUidForms) && i < std::size_t(entries.size()); ++i)
        entries[static_cast<qsizetype>(i)]->setEnabled(uid
                                                       && !UidText(*uid, AllUidForms[i]).isEmpty());
}

// One entry per UID form, named mnu_CopyUid and the form's short name.
void Form_ShowCards::AddCopyEntries(QMenu* copy)
{
    static constexpr const char* names[] = {
        "mnu_CopyUidSpaced",      "mnu_CopyUidPlain",           "mnu_CopyUidDecimal",
        "mnu_CopyUidReversedHex", "mnu_CopyUidReversedDecimal", "mnu_CopyUidDecimal10",
        "mnu_CopyUid8H10D",       "mnu_CopyUidWiegand26",       "mnu_CopyUidWiegand26Bits",
        "mnu_CopyUidWiegand34",   "mnu_CopyUidWiegand34Bits",
    };
    static_assert(std::size(names) == std::size(AllUidForms));
    for (std::size_t i = 0; i < std::size(AllUidForms); ++i) {
        const UidForm form = AllUidForms[i];
        connect(NewEntry(copy, names[i], UidFormCaption(form)), &QAction::triggered, this,
                [this, form] { CopyUid(form); });
    }
}

// The history row's own menu: the Cards menu's entries for the rows chosen.
void Form_ShowCards::ShowRowMenu(const QPoint& position)
{
    if (!Table_History->indexAt(position).isValid())
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnu_HistoryRow"));
    QMenu* copy = menu.addMenu(tr("Copy UID"));
    AddCopyEntries(copy);
    QAction* add = NewEntry(&menu, "mnu_AddToReaderList", tr("Add to Reader List"));
    connect(add, &QAction::triggered, this, &Form_ShowCards::AddToReaderList);
    EnableRowEntries(copy, add);
    menu.exec(Table_History->viewport()->mapToGlobal(position));
}

std::vector<ByteBuffer> Form_ShowCards::SelectedUids() const
{
    QModelIndexList rows = Table_History->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    std::vector<ByteBuffer> uids;
    for (const QModelIndex& row : rows)
        if (std::optional<ByteBuffer> uid = historyModel_->UidAt(row.row()))
            uids.push_back(std::move(*uid));
    return uids;
}

void Form_ShowCards::AddToReaderList()
{
    const std::vector<ByteBuffer> uids = SelectedUids();
    if (uids.empty())
        return;
    const Enrolment enrolment = [&] {
        WaitCursor wait;
        return AddCardsToUidList(workbench_.Reader(), uids, {});
    }();
    // A list written ends with the access-control code: back to card mode.
    if (enrolment.result == EnrolmentResult::Added && enrolment.added > 0)
        workbench_.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);

    workbench_.Messages().Inform(this, MessageBoxes::ApplicationTitle(),
                                 ReaderConfigText::Enrolled(enrolment));
}

void Form_ShowCards::UseHistory(CardHistory history)
{
    historyModel_->Replace(std::move(history));
    ShowHistoryStatus();
}

// One line, from the first entry dropped until the history is cleared.
void Form_ShowCards::ShowHistoryStatus()
{
    if (history_.Dropped() == 0)
        Label_HistoryStatus->clear();
    else if (Label_HistoryStatus->text().isEmpty())
        Label_HistoryStatus->setText(tr("The history holds at most %1 cards: the oldest "
                                        "%2 make room for new ones at a time.")
                                         .arg(history_.CapacityLimit())
                                         .arg(history_.DropBatch()));
}

void Form_ShowCards::ExportHistory()
{
    MessageBoxes& messages = workbench_.Messages();
    const QString path =
        ChooseFileToSave(messages, this, FileActions::ExportHistory(),
                         NameByTime(QStringLiteral("card-history"), QDateTime::currentDateTime(),
                                    QStringLiteral("csv")));
    if (path.isEmpty())
        return;
    QString why;
    if (SaveUserFile(path, HistoryCsv(history_), why) != FileOk)
        messages.Inform(this, MessageBoxes::ApplicationTitle(),
                        tr("Exporting the history failed: ") + why);
}

void Form_ShowCards::ClearHistory()
{
    // An empty history is cleared without a question; one that holds cards
    // only when the user says so.
    if (history_.Size() > 0
        && !workbench_.Messages().ConfirmWarning(
            this, MessageBoxes::ApplicationTitle(),
            tr("Clear the card history? Cards in it: %1. They cannot be brought back.")
                .arg(history_.Size())))
        return;
    historyModel_->Clear();
    ShowHistoryStatus();
}

std::optional<ByteBuffer> Form_ShowCards::SelectedUid() const
{
    const int row = Table_History->currentIndex().row();
    if (row < 0 || !Table_History->selectionModel()->isRowSelected(row, QModelIndex()))
        return std::nullopt;
    return historyModel_->UidAt(row);
}

void Form_ShowCards::CopyUid(UidForm form)
{
    // A form the UID has none of (Wiegand of a 7-byte UID) copies nothing.
    if (const std::optional<ByteBuffer> uid = SelectedUid())
        if (const QString text = UidText(*uid, form); !text.isEmpty())
            QApplication::clipboard()->setText(text);
}
