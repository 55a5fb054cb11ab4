#pragma once

#include "ByteBuffer.h"

#include <QWidget>
#include <cstdint>

class QPlainTextEdit;
class QTimer;
class Workbench;

// The child window that shows what the reader sends of its own accord: every
// 50 ms whatever has arrived, as characters or as a hex dump, inserted at the
// caret of Text_Terminal.
class Form_Terminal final : public QWidget {
    Q_OBJECT

public:
    static constexpr int TimerIntervalMs = 50;
    static constexpr std::size_t ReceiveBufferSize = 1001;
    static constexpr std::uint8_t ControlCode = 0xF0;
    // While bytes keep arriving, the text view repaints at most this often;
    // every tick still inserts its text at once.
    static constexpr int RepaintIntervalMs = 100;
    // The text is not trimmed in normal use. The text view costs about 10
    // bytes of memory per character shown and counts characters in an int,
    // so without a bound a day of full-rate HEX would end the program. Past
    // MaxCharacters (about 1 GB of memory, half an hour of HEX or two hours
    // and a half of text at the full 11,520 bytes/s) the oldest whole lines
    // are dropped until KeptCharacters remain.
    static constexpr int MaxCharacters = 100'000'000;
    static constexpr int KeptCharacters = 75'000'000;

    // Creation steps: caption, control code (link open only), colours, timer.
    Form_Terminal(Workbench& workbench, QWidget* parent);
    ~Form_Terminal() override;

    // BlackBackround -1: black with yellow text; any other value: white with
    // black text.
    void ChangeTextBoxBackroundColor(QPlainTextEdit& Text, std::int16_t BlackBackround);
    // The Terminal menu's "Clear".
    void ClearText();

    // One tick of Timer_Terminal (public so tests and benchmarks can drive it).
    void Timer_Terminal_Timer();

    // Characters dropped from the start of the text so far.
    qint64 DroppedCharacters() const { return droppedCharacters_; }
    // Smaller bounds, for tests.
    void SetCharacterLimit(int maximum, int kept);

    QPlainTextEdit* const Text_Terminal;
    QTimer* const Timer_Terminal;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void InsertAtCaret(QString text);
    void DropOldestLines();
    void HoldRepaint();
    void ReleaseRepaint();

    Workbench& workbench_;
    ByteBuffer receiveBuffer_;
    QTimer* const repaintTimer_;
    // Caret position right behind a CR that ended the last insertion, or -1.
    // An LF that opens the next tick there completes the pair instead of
    // breaking the line a second time.
    int pendingCrPosition_ = -1;
    int maxCharacters_ = MaxCharacters;
    int keptCharacters_ = KeptCharacters;
    qint64 droppedCharacters_ = 0;
};
