#include "polling/HistoryTableModel.h"

#include "cards/HistoryExport.h"

namespace {
const QString TableTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

QString CellText(const CardHistory::Entry& entry, int column)
{
    switch (column) {
    case HistoryTableModel::UidColumn:
        return UidText(entry.uid.View(), UidForm::SpacedHex);
    case HistoryTableModel::TypeColumn:
        return entry.typeName;
    case HistoryTableModel::FirstSeenColumn:
        return entry.firstSeen.toString(TableTimeFormat);
    case HistoryTableModel::LastSeenColumn:
        return entry.lastSeen.toString(TableTimeFormat);
    case HistoryTableModel::TimesSeenColumn:
        return QString::number(entry.timesSeen);
    case HistoryTableModel::NewColumn:
        return entry.isNew ? QStringLiteral("new") : QString();
    }
    return {};
}
} // namespace

HistoryTableModel::HistoryTableModel(CardHistory& history, QObject* parent)
    : QAbstractTableModel(parent), history_(history)
{
}

void HistoryTableModel::Replace(CardHistory history)
{
    beginResetModel();
    history_ = std::move(history);
    endResetModel();
}

// The views hear of each step before the history takes it: the oldest rows
// go, then the new rows come, then the rows updated in place.
void HistoryTableModel::Record(const std::vector<FoundCard>& cards)
{
    if (const int overflow = history_.Overflow(cards); overflow > 0) {
        beginRemoveRows({}, 0, overflow - 1);
        history_.DropOldest(overflow);
        endRemoveRows();
    }
    const int newCards = history_.NewCards(cards);
    const int oldRows = history_.Size();
    if (newCards > 0)
        beginInsertRows({}, oldRows, oldRows + newCards - 1);
    const std::vector<int> changed = history_.Record(cards);
    if (newCards > 0)
        endInsertRows();
    for (int row : changed)
        emit dataChanged(index(row, 0), index(row, NewColumn), {Qt::DisplayRole});
}

void HistoryTableModel::Clear()
{
    beginResetModel();
    history_.Clear();
    endResetModel();
}

std::optional<ByteBuffer> HistoryTableModel::UidAt(int row) const
{
    if (row < 0 || row >= history_.Size())
        return std::nullopt;
    return history_.Entries()[static_cast<std::size_t>(row)].uid.Bytes();
}

int HistoryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : history_.Size();
}

int HistoryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistoryTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= history_.Size())
        return {};
    return CellText(history_.Entries()[static_cast<std::size_t>(index.row())], index.column());
}

QVariant HistoryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QString Titles[ColumnCount] = {
        QStringLiteral("UID"),       QStringLiteral("Card type"),  QStringLiteral("First seen"),
        QStringLiteral("Last seen"), QStringLiteral("Times seen"), QString()};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0
        || section >= ColumnCount)
        return {};
    return Titles[section];
}
