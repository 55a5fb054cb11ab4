// The history table below the polling frame, its status line and the
// window's "Cards" menu.
#include "polling/Form_ShowCards.h"

#include "polling/HistoryTableModel.h"
#include "shell/MessageBoxes.h"
#include "shell/QtUserFile.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSaveFile>
#include <QTableView>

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
    Table_History->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_History->verticalHeader()->hide();
    Table_History->horizontalHeader()->setStretchLastSection(true);
    Table_History->setWordWrap(false);
    // Every row one line high, so no row is measured.
    const QFontMetrics metrics(Table_History->font());
    Table_History->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table_History->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    // Wide enough for the longest text of each column.
    const QString widest[] = {QStringLiteral("88 88 88 88 88 88 88 88"),
                              QStringLiteral("Philips Mifare Ultra Light"),
                              QStringLiteral("8888-88-88 88:88:88"),
                              QStringLiteral("8888-88-88 88:88:88"), QStringLiteral("Times seen")};
    for (int column = 0; column < HistoryTableModel::NewColumn; ++column)
        Table_History->setColumnWidth(column, metrics.horizontalAdvance(widest[column]) + 24);

    Label_HistoryStatus = new QLabel(this);
    Label_HistoryStatus->setObjectName(QStringLiteral("Label_HistoryStatus"));
}

void Form_ShowCards::CreateCardsMenu()
{
    mnu_Cards = new QMenu(QStringLiteral("Cards"), this);
    mnu_Cards->setObjectName(QStringLiteral("mnu_Cards"));
    mnu_Cards->menuAction()->setObjectName(QStringLiteral("mnu_Cards"));
    connect(NewEntry(mnu_Cards, "mnu_ExportHistory", QStringLiteral("Export History...")),
            &QAction::triggered, this, &Form_ShowCards::ExportHistory);
    connect(NewEntry(mnu_Cards, "mnu_ClearHistory", QStringLiteral("Clear History")),
            &QAction::triggered, this, &Form_ShowCards::ClearHistory);
    mnu_Cards->addSeparator();
    QMenu* copy = mnu_Cards->addMenu(QStringLiteral("Copy UID"));
    copy->setObjectName(QStringLiteral("mnu_CopyUid"));
    const struct {
        const char* name;
        const char* caption;
        UidForm form;
    } copyEntries[] = {
        {"mnu_CopyUidSpaced", "Hex with Spaces", UidForm::SpacedHex},
        {"mnu_CopyUidPlain", "Hex without Spaces", UidForm::PlainHex},
        {"mnu_CopyUidDecimal", "Decimal", UidForm::Decimal},
    };
    for (const auto& entry : copyEntries) {
        const UidForm form = entry.form;
        connect(NewEntry(copy, entry.name, QLatin1String(entry.caption)), &QAction::triggered, this,
                [this, form] { CopyUid(form); });
    }
    workbench_.OfferWindowMenu(mnu_Cards);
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
        Label_HistoryStatus->setText(
            QStringLiteral("The history holds at most %1 cards: the oldest "
                           "%2 make room for new ones at a time.")
                .arg(history_.CapacityLimit())
                .arg(history_.DropBatch()));
}

void Form_ShowCards::ExportHistory()
{
    MessageBoxes& messages = workbench_.Messages();
    const QString path = messages.ChooseSaveFile(this, QStringLiteral("Export History"), true);
    if (path.isEmpty())
        return;
    QString why;
    if (SaveUserFile(path, HistoryCsv(history_), why) != FileOk)
        messages.Inform(this, MessageBoxes::ApplicationTitle(),
                        QStringLiteral("Exporting the history failed: ") + why);
}

void Form_ShowCards::ClearHistory()
{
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
    if (const std::optional<ByteBuffer> uid = SelectedUid())
        QApplication::clipboard()->setText(UidText(*uid, form));
}
