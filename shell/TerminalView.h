#pragma once

#include <QPlainTextEdit>

class QMimeData;

// The terminal's text view. A line that grows past SplitLength characters is
// kept in several blocks of the document, so that adding to it costs the
// same however long it grows (the view lays out a whole block whenever it
// changes). On screen such a line continues on the next row every
// SplitLength characters; the text copied from the view and ReceivedText()
// join the pieces again, so they hold the line as it came. The view draws
// every character of the rows it shows, also those scrolled out of sight to
// the right, so the length of a piece also sets what a repaint costs when a
// screenful of such rows is shown.
class TerminalView final : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int SplitLength = 1024;

    explicit TerminalView(QWidget* parent);

    // Inserts at the caret, replacing any selection, and leaves the caret
    // behind the inserted text.
    void InsertAtCaret(const QString& text);
    // Removes the text before `position`, which starts a block.
    void RemoveBefore(int position);

    // The text between two document positions (all of it by default), one
    // '\n' for every line break received and none where a line was split.
    QString ReceivedText(int from = 0, int to = -1) const;
    // True for a block that goes on with the line of the block before it.
    static bool ContinuesLine(const QTextBlock& block);

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    void SplitLongBlock(QTextBlock block);
};
