#pragma once

#include <QFont>
#include <QHeaderView>
#include <QList>
#include <QSize>
#include <QString>

class QTableView;

// A header that measures each section's label once and keeps its size: a
// view that sizes its columns to their contents again after every fill asks
// for every label's size each time, and the style lays the label out anew.
//
// A kept size is used while the section's label, the header's font, its
// style and its alignment stay as they were; a section whose model gives a
// font, an icon or a size hint of its own is measured every time.
class TextSizeHeader final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    // Puts a TextSizeHeader in place of the view's horizontal header, with
    // the settings the old one had (clickable, highlighted, last section
    // stretched).
    static TextSizeHeader* Replace(QTableView* view);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    struct Kept {
        QString label;
        QSize size;
    };
    mutable QList<Kept> kept_;
    mutable QFont font_;
    mutable const QStyle* style_ = nullptr;
    mutable Qt::Alignment alignment_;
    mutable bool sortIndicator_ = false;
};
