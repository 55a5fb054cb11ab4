#include "shell/widgets/TextSizeDelegate.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

QSize TextSizeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (option.rect.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    if (style != style_ || option.font != font_ || sizes_.size() >= MaxKept) {
        sizes_.clear();
        style_ = style;
        font_ = option.font;
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (const auto kept = sizes_.constFind(text); kept != sizes_.constEnd())
        return *kept;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(text, size);
    return size;
}
