#include "shell/TerminalView.h"

#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

namespace {

// The block state that marks the continuation of a split line (Qt starts
// every block at -1).
constexpr int ContinuationState = 1;

void SetContinuesLine(QTextBlock block, bool continues)
{
    block.setUserState(continues ? ContinuationState : -1);
}

} // namespace

TerminalView::TerminalView(QWidget* parent) : QPlainTextEdit(parent) {}

bool TerminalView::ContinuesLine(const QTextBlock& block)
{
    return block.userState() == ContinuationState;
}

void TerminalView::InsertAtCaret(const QString& text)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // Where a selection spans a break, the block that remains takes the
    // state of the last block it touched; it goes on with the line the
    // first one did.
    const bool continues = ContinuesLine(document()->findBlock(start));
    cursor.beginEditBlock();
    cursor.insertText(text);
    const QTextBlock first = document()->findBlock(start);
    SetContinuesLine(first, continues);
    SplitLongBlock(first);
    SplitLongBlock(cursor.block());
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void TerminalView::SplitLongBlock(QTextBlock block)
{
    while (block.length() - 1 > SplitLength) {
        QTextCursor split(block);
        split.setPosition(block.position() + SplitLength);
        split.insertBlock();
        block = split.block();
        SetContinuesLine(block, true);
    }
}

void TerminalView::RemoveBefore(int position)
{
    QTextCursor cursor(document());
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    // What is left of a split line now opens the text.
    SetContinuesLine(document()->firstBlock(), false);
}

QString TerminalView::ReceivedText(int from, int to) const
{
    const QTextDocument& doc = *document();
    const int end = to < 0 ? doc.characterCount() - 1 : to;
    QString text;
    for (QTextBlock block = doc.findBlock(from); block.isValid() && block.position() <= end;
         block = block.next()) {
        const int begin = std::max(from - block.position(), 0);
        text += block.text().mid(begin, end - block.position() - begin);
        const QTextBlock next = block.next();
        if (next.isValid() && next.position() <= end && !ContinuesLine(next))
            text += QLatin1Char('\n');
    }
    return text;
}

QMimeData* TerminalView::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(ReceivedText(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
