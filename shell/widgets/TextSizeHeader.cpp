#include "shell/widgets/TextSizeHeader.h"

#include <QAbstractItemModel>
#include <QStyle>
#include <QTableView>

TextSizeHeader* TextSizeHeader::Replace(QTableView* view)
{
    const QHeaderView* old = view->horizontalHeader();
    auto* header = new TextSizeHeader(Qt::Horizontal, view);
    header->setSectionsClickable(old->sectionsClickable());
    header->setHighlightSections(old->highlightSections());
    header->setStretchLastSection(old->stretchLastSection());
    view->setHorizontalHeader(header);
    return header;
}

QSize TextSizeHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel* source = model();
    if (!source)
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    const Qt::Orientation along = orientation();
    if (source->headerData(logicalIndex, along, Qt::SizeHintRole).isValid()
        || source->headerData(logicalIndex, along, Qt::FontRole).isValid()
        || source->headerData(logicalIndex, along, Qt::DecorationRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);

    if (style() != style_ || font() != font_ || defaultAlignment() != alignment_
        || isSortIndicatorShown() != sortIndicator_) {
        kept_.clear();
        style_ = style();
        font_ = font();
        alignment_ = defaultAlignment();
        sortIndicator_ = isSortIndicatorShown();
    }
    const QString label = source->headerData(logicalIndex, along, Qt::DisplayRole).toString();
    if (logicalIndex >= kept_.size())
        kept_.resize(logicalIndex + 1);
    Kept& kept = kept_[logicalIndex];
    if (!kept.size.isValid() || kept.label != label)
        kept = {label, QHeaderView::sectionSizeFromContents(logicalIndex)};
    return kept.size;
}
