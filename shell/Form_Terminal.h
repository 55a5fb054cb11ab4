#pragma once

#include "protocol/ByteBuffer.h"
#include "shell/TerminalLogFile.h"
#include "shell/TerminalView.h"

#include <QTime>
#include <QWidget>
#include <cstdint>
#include <functional>

class QTextCursor;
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
    // The text is not trimmed in normal use, but the text view's memory is
    // bounded: it is estimated from the characters and the blocks (lines) the
    // view holds, which cost about BytesPerCharacter and BytesPerBlock each
    // (line ends alone cost far more per byte received than a dump does).
    // Measured: a dump line of 69 characters costs about 700 bytes, an empty
    // line about 235, a line that never ends about 2.5 bytes a character; the
    // estimate errs on the high side. The characters are bounded as well:
    // once text has been dropped, the view's document now and then compacts
    // its buffer, copying every character it holds within one tick (about
    // 3 ms per million characters), and CharacterBound keeps that copy well
    // within a tick's 50 ms. Past either bound (1 GB: five to ten minutes of
    // nothing but line ends; 10 million characters: three and a half minutes
    // of full-rate HEX, a quarter of an hour of text) the oldest lines are
    // dropped, at most TrimStepBytes' worth a tick so that no tick stalls the
    // window, until both the kept size and the kept characters are reached.
    static constexpr qint64 BytesPerCharacter = 8;
    static constexpr qint64 BytesPerBlock = 240;
    static constexpr qint64 MemoryBoundBytes = 1'000'000'000;
    static constexpr qint64 KeptMemoryBytes = 750'000'000;
    static constexpr qint64 CharacterBound = 10'000'000;
    static constexpr qint64 KeptCharacters = 7'500'000;
    static constexpr qint64 TrimStepBytes = 2'000'000;

    // Creation steps: caption, control code (link open only), colours, timer.
    Form_Terminal(Workbench& workbench, QWidget* parent);
    ~Form_Terminal() override;

    // BlackBackround -1: black with yellow text; any other value: white with
    // black text.
    void ChangeTextBoxBackroundColor(QPlainTextEdit& Text, std::int16_t BlackBackround);
    // The Terminal menu's "Clear".
    void ClearText();

    // The Terminal menu's "Log to File...": from now on every byte received
    // is appended to the file at path as it came. FileOk or the file layer's
    // result, which DescribeLogResult gives the reason for. The log stops
    // (TerminalLogStopped, with the reason) when a write fails or the file
    // is deleted or replaced.
    int StartLog(const QString& path);
    QString DescribeLogResult(int result) const;
    // Closes the log file, if one is open.
    void StopLog();
    bool IsLogging() const { return logFile_.IsOpen(); }
    // Where the time of a tick comes from for "Timestamps" (the local time
    // by default).
    void SetClock(std::function<QTime()> clock) { clock_ = std::move(clock); }

    // One tick of Timer_Terminal (public so tests and benchmarks can drive it).
    void Timer_Terminal_Timer();

    // Characters dropped from the start of the document so far (where a long
    // line was split, the split counts as one).
    qint64 DroppedCharacters() const { return droppedCharacters_; }
    // The text view's memory as the bound counts it.
    qint64 MemoryEstimate() const;
    qint64 MemoryBound() const { return memoryBound_; }
    // Characters in the document, the line breaks, the split points and the
    // closing separator included, as the character bound counts them.
    qint64 CharacterCount() const;
    // Other bounds, for tests and soaks.
    void SetMemoryBound(qint64 bound, qint64 kept, qint64 step = TrimStepBytes);
    void SetCharacterBound(qint64 bound, qint64 kept);

    TerminalView* const Text_Terminal;
    QTimer* const Timer_Terminal;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab leave the terminal's text for the next field of the
    // main window (the port bar's buttons), where the workspace's sub window
    // would keep the focus inside the window, on the text alone.
    bool focusNextPrevChild(bool next) override;

private:
    void LogReceived(ByteView bytes);
    void InsertAtCaret(QString text);
    // With "Timestamps": the tick's time in front of its text, on a line of
    // its own in HEX mode, after a line break where the caret is inside a line.
    QString Stamped(const QString& text, const QTextCursor& caret) const;
    void TrimStep();
    qint64 CostOfFirstBlocks(int blocks) const;
    int TrimCut(qint64 memoryExcess, qint64 characterExcess) const;
    void HoldRepaint();
    void ReleaseRepaint();

    Workbench& workbench_;
    ByteBuffer receiveBuffer_;
    QTimer* const repaintTimer_;
    // Caret position right behind a CR that ended the last insertion, or -1.
    // An LF that opens the next tick there completes the pair instead of
    // breaking the line a second time.
    int pendingCrPosition_ = -1;
    qint64 memoryBound_ = MemoryBoundBytes;
    qint64 keptMemory_ = KeptMemoryBytes;
    qint64 trimStep_ = TrimStepBytes;
    qint64 characterBound_ = CharacterBound;
    qint64 keptCharacters_ = KeptCharacters;
    // Between crossing the bound and getting back down to the kept size.
    bool trimming_ = false;
    qint64 droppedCharacters_ = 0;
    TerminalLogFile logFile_;
    std::function<QTime()> clock_ = [] { return QTime::currentTime(); };
};
