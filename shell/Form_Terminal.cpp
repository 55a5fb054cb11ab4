#include "shell/Form_Terminal.h"

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "shell/TerminalText.h"
#include "shell/Workbench.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/Twips.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int TextLeftTwips = 120;
constexpr int TextTopTwips = 240;
constexpr int TextWidthMarginTwips = 490;
constexpr int TextHeightMarginTwips = 435;
} // namespace

Form_Terminal::Form_Terminal(Workbench& workbench, QWidget* parent)
    : QWidget(parent), Text_Terminal(new TerminalView(this)), Timer_Terminal(new QTimer(this)),
      workbench_(workbench), receiveBuffer_(ReceiveBufferSize), repaintTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("Form_Terminal"));
    Text_Terminal->setObjectName(QStringLiteral("Text_Terminal"));
    Text_Terminal->setAccessibleName(tr("Terminal"));
    Timer_Terminal->setObjectName(QStringLiteral("Timer_Terminal"));

    // Undo would keep a copy of every insertion; the text only ever grows.
    Text_Terminal->setUndoRedoEnabled(false);
    Text_Terminal->setReadOnly(true);
    Text_Terminal->setTextInteractionFlags(Qt::TextSelectableByMouse
                                           | Qt::TextSelectableByKeyboard);
    Text_Terminal->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_Terminal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Terminal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    Text_Terminal->setFont(font);

    Timer_Terminal->setInterval(TimerIntervalMs);
    connect(Timer_Terminal, &QTimer::timeout, this, &Form_Terminal::Timer_Terminal_Timer);
    repaintTimer_->setInterval(RepaintIntervalMs);
    connect(repaintTimer_, &QTimer::timeout, this, &Form_Terminal::ReleaseRepaint);

    workbench_.SetCaption(tr("Orvanta - Terminal"));
    if (workbench_.IsLinkOpen())
        workbench_.Reader().SendControlCommand(ControlCode);
    ChangeTextBoxBackroundColor(*Text_Terminal, workbench_.IsBlackBackground() ? -1 : 0);
    Timer_Terminal->start();
}

Form_Terminal::~Form_Terminal() = default;

void Form_Terminal::ChangeTextBoxBackroundColor(QPlainTextEdit& Text, std::int16_t BlackBackround)
{
    const bool black = BlackBackround == -1;
    SetBoxColours(&Text, black ? QColor(0, 0, 0) : QColor(255, 255, 255),
                  black ? QColor(255, 255, 0) : QColor(0, 0, 0));
}

void Form_Terminal::ClearText()
{
    Text_Terminal->clear();
    pendingCrPosition_ = -1;
    trimming_ = false;
}

int Form_Terminal::StartLog(const QString& path)
{
    return logFile_.Open(path);
}

QString Form_Terminal::DescribeLogResult(int result) const
{
    return logFile_.Describe(result);
}

void Form_Terminal::StopLog()
{
    logFile_.Close();
}

void Form_Terminal::Timer_Terminal_Timer()
{
    std::uint32_t received = 0;
    if (workbench_.Link().ReadAvailable(receiveBuffer_, received) != FtOk)
        received = 0;
    const ByteView bytes = ByteView(receiveBuffer_).first(received);
    LogReceived(bytes); // with nothing received, only looks at the log file
    if (received > 0)
        InsertAtCaret(FormatTerminalText(bytes, workbench_.IsAsciiMode()));
}

// A failed write, or a log file deleted or replaced meanwhile, ends the log;
// what reached the file before it stays there.
void Form_Terminal::LogReceived(ByteView bytes)
{
    if (!logFile_.IsOpen())
        return;
    const int error = logFile_.Append(bytes);
    if (error == FileOk)
        return;
    logFile_.Close();
    workbench_.TerminalLogStopped(tr("Terminal log stopped: %1").arg(logFile_.Describe(error)));
}

void Form_Terminal::InsertAtCaret(QString text)
{
    const QTextCursor caret = Text_Terminal->textCursor();
    if (pendingCrPosition_ >= 0 && !caret.hasSelection() && caret.position() == pendingCrPosition_
        && text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    pendingCrPosition_ = -1;
    if (text.isEmpty())
        return;
    if (workbench_.IsTimestamps())
        text = Stamped(text, caret);

    HoldRepaint();
    Text_Terminal->InsertAtCaret(text);
    if (text.endsWith(QLatin1Char('\r')))
        pendingCrPosition_ = Text_Terminal->textCursor().position();
    TrimStep();
}

QString Form_Terminal::Stamped(const QString& text, const QTextCursor& caret) const
{
    QTextCursor start(Text_Terminal->document());
    start.setPosition(caret.selectionStart());
    const bool lineStart = start.atBlockStart() && !TerminalView::ContinuesLine(start.block());
    QString stamped = lineStart ? QString() : QStringLiteral("\n");
    stamped +=
        QLatin1Char('[') + clock_().toString(QStringLiteral("hh:mm:ss.zzz")) + QStringLiteral("] ");
    if (!workbench_.IsAsciiMode())
        stamped += QStringLiteral("\r\n");
    return stamped + text;
}

qint64 Form_Terminal::MemoryEstimate() const
{
    const QTextDocument& document = *Text_Terminal->document();
    return qint64{document.characterCount()} * BytesPerCharacter
           + qint64{document.blockCount()} * BytesPerBlock;
}

qint64 Form_Terminal::CharacterCount() const
{
    return Text_Terminal->document()->characterCount();
}

void Form_Terminal::SetMemoryBound(qint64 bound, qint64 kept, qint64 step)
{
    memoryBound_ = bound;
    keptMemory_ = std::clamp<qint64>(kept, 0, bound);
    trimStep_ = std::max<qint64>(step, 1);
}

void Form_Terminal::SetCharacterBound(qint64 bound, qint64 kept)
{
    characterBound_ = bound;
    keptCharacters_ = std::clamp<qint64>(kept, 0, bound);
}

// Once past a bound, every tick drops the oldest lines, at most trimStep_'s
// worth, until the kept sizes are reached. A tick adds far less than a step,
// so the text shrinks from tick to tick. The caret moves with the text.
void Form_Terminal::TrimStep()
{
    trimming_ = trimming_ || MemoryEstimate() > memoryBound_ || CharacterCount() > characterBound_;
    if (!trimming_)
        return;
    const int cut = TrimCut(MemoryEstimate() - keptMemory_, CharacterCount() - keptCharacters_);
    if (cut > 0) {
        Text_Terminal->RemoveBefore(cut);
        droppedCharacters_ += cut;
        if (pendingCrPosition_ >= 0)
            pendingCrPosition_ = pendingCrPosition_ >= cut ? pendingCrPosition_ - cut : -1;
    }
    trimming_ = MemoryEstimate() > keptMemory_ || CharacterCount() > keptCharacters_;
}

// The estimated cost of the first `blocks` blocks, separators included.
qint64 Form_Terminal::CostOfFirstBlocks(int blocks) const
{
    const QTextBlock after = Text_Terminal->document()->findBlockByNumber(blocks);
    return qint64{after.position()} * BytesPerCharacter + qint64{blocks} * BytesPerBlock;
}

// Where to cut to drop the excess over the kept sizes from the start, within
// one step: the fewest whole blocks that make up both excesses, or a step's
// worth if that is less; one block fewer where those would exceed the step
// (the last block is never taken whole). Only a first block that alone
// exceeds the step, or that is the only one, is cut inside.
int Form_Terminal::TrimCut(qint64 memoryExcess, qint64 characterExcess) const
{
    const QTextDocument& document = *Text_Terminal->document();
    const qint64 memoryGoal = std::min(memoryExcess, trimStep_);
    const qint64 characterGoal = std::min(characterExcess, trimStep_ / BytesPerCharacter);
    if (memoryGoal <= 0 && characterGoal <= 0)
        return 0;
    const auto enough = [&](int blocks) {
        return CostOfFirstBlocks(blocks) >= memoryGoal
               && document.findBlockByNumber(blocks).position() >= characterGoal;
    };
    int low = 1, high = document.blockCount() - 1; // block counts that may go
    if (high >= 1 && CostOfFirstBlocks(1) <= trimStep_) {
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (enough(mid))
                high = mid;
            else
                low = mid + 1;
        }
        if (CostOfFirstBlocks(low) > trimStep_)
            --low;
        return document.findBlockByNumber(low).position();
    }
    const qint64 characters =
        std::max((memoryGoal + BytesPerCharacter - 1) / BytesPerCharacter, characterGoal);
    return static_cast<int>(std::min<qint64>(characters, document.firstBlock().length() - 1));
}

// A full view costs a few milliseconds to repaint, which at the full rate
// of the line would be spent at every tick. The first insertion after a quiet
// spell shows at once; while more keep coming, the view is repainted once
// per RepaintIntervalMs with everything inserted meanwhile.
void Form_Terminal::HoldRepaint()
{
    if (repaintTimer_->isActive())
        Text_Terminal->setUpdatesEnabled(false);
    else
        repaintTimer_->start();
}

void Form_Terminal::ReleaseRepaint()
{
    if (Text_Terminal->updatesEnabled()) {
        repaintTimer_->stop(); // nothing came since the last repaint
        return;
    }
    Text_Terminal->setUpdatesEnabled(true);
}

void Form_Terminal::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Text_Terminal->setGeometry(TwipsToPixelsX(this, TextLeftTwips),
                               TwipsToPixelsY(this, TextTopTwips),
                               std::max(0, width() - TwipsToPixelsX(this, TextWidthMarginTwips)),
                               std::max(0, height() - TwipsToPixelsY(this, TextHeightMarginTwips)));
}

bool Form_Terminal::focusNextPrevChild(bool next)
{
    const auto step = [next](QWidget* widget) {
        return next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    };
    const auto takesTab = [this](const QWidget* widget) {
        return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled()
               && widget->isVisibleTo(window()) && widget->focusProxy() == nullptr
               && widget->window() == window();
    };
    // The sub window that holds this window is no stop: it hands the focus
    // straight back.
    for (QWidget* widget = step(Text_Terminal); widget != Text_Terminal; widget = step(widget)) {
        if (widget->isAncestorOf(this) || !takesTab(widget))
            continue;
        widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void Form_Terminal::closeEvent(QCloseEvent* event)
{
    Timer_Terminal->stop();
    repaintTimer_->stop();
    if (logFile_.IsOpen()) {
        logFile_.Close();
        workbench_.TerminalLogStopped(QString());
    }
    event->accept();
}
