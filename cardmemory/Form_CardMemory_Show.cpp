// The summary, the memory map and the NDEF view of the memory shown.
#include "cardmemory/Form_CardMemory.h"

#include "shell/widgets/PaletteColours.h"
#include "tags/LockMap.h"
#include "tags/NdefView.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tags/TagSummary.h"
#include "tagtext/LockText.h"
#include "tagtext/NdefText.h"
#include "tagtext/ProtectionText.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"

#include <QBrush>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

namespace {

// Puts text and background into a cell of the map. A cell that is there
// already is changed only where it differs: a card read again shows mostly
// what it showed, and every change costs the view a signal.
void SetCell(QTableWidget* table, int row, int column, const QString& text,
             const QBrush& background)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem(text);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setBackground(background);
        table->setItem(row, column, item);
        return;
    }
    if (item->text() != text)
        item->setText(text);
    if (item->background() != background)
        item->setBackground(background);
}

// The cursor at the start with nothing selected and the box not scrolled:
// where a new text leaves it.
bool AtStart(const QPlainTextEdit* box)
{
    const QTextCursor cursor = box->textCursor();
    return cursor.position() == 0 && !cursor.hasSelection()
           && box->verticalScrollBar()->value() == 0 && box->horizontalScrollBar()->value() == 0;
}

QString AsciiOf(const PageBytes& bytes)
{
    QString text;
    for (const std::uint8_t b : bytes) {
        text += b >= 0x20 && b < 0x7F ? QChar(b) : QLatin1Char('.');
    }
    return text;
}

QString LockText(const PageLock& lock)
{
    if (lock.locked)
        return lock.frozen ? Form_CardMemory::tr("locked, frozen") : Form_CardMemory::tr("locked");
    return lock.frozen ? Form_CardMemory::tr("frozen open") : QString();
}

// Colours for rows: locked pages and, after Compare, pages that differ.
QBrush LockedBrush(const QWidget* widget)
{
    return widget->palette().brush(QPalette::AlternateBase);
}

// Dark red, or a light red where dark red would not read on the base.
QBrush ProblemBrush(const QWidget* widget)
{
    return QBrush(FirstReadableOn(widget->palette().color(QPalette::Base), QColor(Qt::darkRed),
                                  QColor(255, 120, 120)));
}

// Light amber, thinned over the base on a dark desktop.
QBrush DifferingBrush(const QWidget* widget)
{
    return QBrush(MarkColour(widget->palette(), QColor(0xFF, 0xE0, 0x99)));
}

} // namespace

void Form_CardMemory::ShowMemory(const TagMemory& memory, int pages, const QString& source)
{
    shown_ = memory;
    shownIsDump_ = false;
    if (!Text_DumpFile->document()->isEmpty())
        Text_DumpFile->clear();
    const int known = memory.Pages();
    const int rows = std::max(known, pages);
    shownPages_ = pages;
    const TagKind* kind = TagKindOfSize(pages);
    const LockMap locks = DecodeLocks(kind, memory);

    Label_Shown->setText(source);
    // Filled whole, then drawn once.
    Table_Memory->setUpdatesEnabled(false);
    Table_Memory->setColumnHidden(ColumnDump, true);
    Table_Memory->setRowCount(rows);
    for (int page = 0; page < rows; ++page) {
        const std::optional<PageBytes> bytes = memory.Page(page);
        const bool read = bytes.has_value();
        // Password, PACK and key pages: a READ gives zeros or nothing, never their content.
        const bool hidden = read && !PageReadable(kind, page);
        const PageLock lock = read && static_cast<std::size_t>(page) < locks.pages.size()
                                  ? locks.pages[static_cast<std::size_t>(page)]
                                  : PageLock{};
        const QBrush background = lock.locked ? LockedBrush(this) : QBrush();
        // In column order, ColumnPage to ColumnDump.
        const QString cells[] = {
            QStringLiteral("%1 (0x%2)")
                .arg(page, 3)
                .arg(QString::number(page, 16).toUpper().rightJustified(2, QLatin1Char('0'))),
            hidden ? tr("not readable")
            : read ? HexText({bytes->begin(), bytes->end()})
                   : QStringLiteral("-- -- -- --"),
            hidden ? QString()
            : read ? AsciiOf(*bytes)
                   : tr("not read"),
            PageRoleText(RoleOfPage(kind, page, memory)),
            LockText(lock),
            QString(),
        };
        static_assert(std::size(cells) == static_cast<std::size_t>(ColumnDump) + 1);
        for (int column = 0; column <= ColumnDump; ++column)
            SetCell(Table_Memory, page, column, cells[column], background);
    }
    Table_Memory->resizeColumnsToContents();
    Table_Memory->setUpdatesEnabled(true);

    const TagSummary summary = SummariseTag(memory);
    if (rows == 0)
        Text_Kind->clear();
    else if (pages == 0)
        Text_Kind->setText(tr("size not found, incomplete: %1 pages read").arg(known));
    else if (known < pages)
        Text_Kind->setText(QString::fromStdString(TagKindName(pages))
                           + tr(", incomplete: %1 of %2 pages read").arg(known).arg(pages));
    else
        Text_Kind->setText(QString::fromStdString(TagKindName(pages)));
    Text_UID->setText(summary.valid ? HexText(summary.uid) : QString());
    Text_Manufacturer->setText(QString::fromStdString(summary.manufacturer));
    Text_Check->setText(summary.valid ? QString::fromStdString(summary.bcc0 + ", " + summary.bcc1)
                                      : QString());
    // The same notes as shown (a card read again) are left in place, the box
    // scrolled back to its start as a new text would be.
    const QString notes = (LockNotes(locks) + ProtectionNotes(DecodeProtection(kind, memory)))
                              .join(QLatin1Char('\n'));
    if (Text_Locks->toPlainText() != notes)
        Text_Locks->setPlainText(notes);
    else if (!AtStart(Text_Locks))
        Text_Locks->moveCursor(QTextCursor::Start);

    Tree_Ndef->clear();
    if (known > 3) {
        // Built whole, then given to the tree at once.
        QList<QTreeWidgetItem*> tops;
        QTreeWidgetItem* parents[3] = {nullptr, nullptr, nullptr};
        for (const NdefViewRow& row : DescribeNdef(DecodeType2(memory))) {
            const QStringList texts{NdefLabelText(row.label), QString::fromStdString(row.value)};
            const bool top = row.depth == 0 || !parents[row.depth - 1];
            QTreeWidgetItem* item = top ? new QTreeWidgetItem(texts)
                                        : new QTreeWidgetItem(parents[row.depth - 1], texts);
            if (top)
                tops.append(item);
            if (row.problem)
                item->setForeground(1, ProblemBrush(Tree_Ndef));
            parents[std::min(row.depth, 2)] = item;
        }
        Tree_Ndef->addTopLevelItems(tops);
        // Expanding lays the whole tree out again, for nothing when no row has rows under it.
        if (std::any_of(tops.cbegin(), tops.cend(),
                        [](const QTreeWidgetItem* item) { return item->childCount() > 0; }))
            Tree_Ndef->expandAll();
    }
}

void Form_CardMemory::MarkDifferences(const std::vector<int>& pages, const TagMemory& dump)
{
    Table_Memory->setColumnHidden(ColumnDump, false);
    for (int page : ReadableOnly(TagKindOfSize(shownPages_), pages)) {
        if (page >= Table_Memory->rowCount())
            continue;
        const std::optional<PageBytes> bytes = dump.Page(page);
        Table_Memory->item(page, ColumnDump)
            ->setText(bytes ? HexText({bytes->begin(), bytes->end()}) : tr("not in the dump"));
        for (int column = 0; column <= ColumnDump; ++column)
            Table_Memory->item(page, column)->setBackground(DifferingBrush(this));
    }
    Table_Memory->resizeColumnsToContents();
}
