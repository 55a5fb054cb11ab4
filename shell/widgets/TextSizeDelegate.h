#pragma once

#include <QFont>
#include <QHash>
#include <QSize>
#include <QStyledItemDelegate>

// The item delegate for a view whose cells differ in their text alone (and
// in their colours, which take no room): the size of each text is
// measured once and kept, so a view of many rows that repeat their texts
// (page numbers, roles, "00 00 00 00") sizes its columns without laying the
// same text out again for every cell and every fill.
//
// A hint asked for a given cell rectangle (word wrap within a column's
// width) is measured every time. The kept sizes are dropped when the font
// or the style changes, and when they grow past MaxKept.
class TextSizeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr qsizetype MaxKept = 4096;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    mutable QHash<QString, QSize> sizes_;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
};
