// The history table below the polling frame and the window's "Cards" menu.
#include "polling/Form_ShowCards.h"

#include "shell/MessageBoxes.h"
#include "shell/QtUserFile.h"
#include "shell/Workbench.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QTableWidget>

namespace {
enum Column { UidColumn, TypeColumn, FirstSeenColumn, LastSeenColumn, TimesSeenColumn, NewColumn };

const QString TableTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QTableWidgetItem* Cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QAction* NewEntry(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}
} // namespace

void Form_ShowCards::CreateHistoryTable()
{
    Table_History = new QTableWidget(0, NewColumn + 1, this);
    Table_History->setObjectName(QStringLiteral("Table_History"));
    Table_History->setHorizontalHeaderLabels(
        {QStringLiteral("UID"), QStringLiteral("Card type"), QStringLiteral("First seen"),
         QStringLiteral("Last seen"), QStringLiteral("Times seen"), QString()});
    Table_History->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table_History->setSelectionMode(QAbstractItemView::SingleSelection);
    Table_History->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table_History->verticalHeader()->hide();
    Table_History->horizontalHeader()->setStretchLastSection(true);
    Table_History->setWordWrap(false);
    // Wide enough for the longest text of each column.
    const QFontMetrics metrics(Table_History->font());
    const QString widest[] = {QStringLiteral("88 88 88 88 88 88 88 88"),
                              QStringLiteral("Philips Mifare Ultra Light"),
                              QStringLiteral("8888-88-88 88:88:88"),
                              QStringLiteral("8888-88-88 88:88:88"), QStringLiteral("Times seen")};
    for (int column = 0; column < NewColumn; ++column)
        Table_History->setColumnWidth(column, metrics.horizontalAdvance(widest[column]) + 24);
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

// One row per entry in the history's order; the selection stays on its row.
void Form_ShowCards::ShowHistory()
{
    const auto& entries = history_.Entries();
    Table_History->setRowCount(static_cast<int>(entries.size()));
    for (int row = 0; row < static_cast<int>(entries.size()); ++row) {
        const CardHistory::Entry& entry = entries[static_cast<std::size_t>(row)];
        const QString texts[] = {UidText(entry.uid, UidForm::SpacedHex),
                                 entry.typeName,
                                 entry.firstSeen.toString(TableTimeFormat),
                                 entry.lastSeen.toString(TableTimeFormat),
                                 QString::number(entry.timesSeen),
                                 entry.isNew ? QStringLiteral("new") : QString()};
        for (int column = 0; column <= NewColumn; ++column) {
            QTableWidgetItem* item = Table_History->item(row, column);
            if (item == nullptr)
                Table_History->setItem(row, column, Cell(texts[column]));
            else if (item->text() != texts[column])
                item->setText(texts[column]);
        }
    }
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
    history_.Clear();
    Table_History->setRowCount(0);
}

void Form_ShowCards::CopyUid(UidForm form)
{
    const int row = Table_History->currentRow();
    const auto& entries = history_.Entries();
    if (row < 0 || row >= static_cast<int>(entries.size())
        || !Table_History->selectionModel()->isRowSelected(row, QModelIndex()))
        return;
    QApplication::clipboard()->setText(UidText(entries[static_cast<std::size_t>(row)].uid, form));
}
