#pragma once

#include "cards/CardHistory.h"
#include "protocol/ByteBuffer.h"

#include <QAbstractTableModel>
#include <optional>
#include <vector>

// The card history as the Show Cards window's table shows it, one row per
// entry in the history's order. A pass tells the views only what it changed
// (the oldest rows removed, the new rows inserted, the rows of the cards
// found or gone updated in place), and the cells' texts are made when a view
// asks for them, so a pass costs the same with ten cards held or 100,000.
class HistoryTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        UidColumn,
        TypeColumn,
        FirstSeenColumn,
        LastSeenColumn,
        TimesSeenColumn,
        NewColumn
    };
    static constexpr int ColumnCount = NewColumn + 1;

    // Shows the history, which outlives the model and changes only through it.
    explicit HistoryTableModel(CardHistory& history, QObject* parent = nullptr);

    const CardHistory& History() const { return history_; }
    // Puts another history in place of this one (a test's clock or bound).
    void Replace(CardHistory history);

    // Records one pass through the field (CardHistory::Record).
    void Record(const std::vector<FoundCard>& cards);
    void Clear();

    // The UID of a row, none outside the history.
    std::optional<ByteBuffer> UidAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    CardHistory& history_;
};
