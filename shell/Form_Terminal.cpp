#include "Form_Terminal.h"

#include "ReaderCommands.h"
#include "TerminalText.h"
#include "Twips.h"
#include "UsbLink.h"
#include "Workbench.h"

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
    : QWidget(parent),
      Text_Terminal(new QPlainTextEdit(this)),
      Timer_Terminal(new QTimer(this)),
      workbench_(workbench),
      receiveBuffer_(ReceiveBufferSize),
      repaintTimer_(new QTimer(this))
{
    setObjectName(QStringLiteral("Form_Terminal"));
    Text_Terminal->setObjectName(QStringLiteral("Text_Terminal"));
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

    workbench_.SetCaption(QStringLiteral("Orvanta - Terminal"));
    if (workbench_.IsLinkOpen())
        workbench_.Reader().SendControlCommand(ControlCode);
    ChangeTextBoxBackroundColor(*Text_Terminal, workbench_.IsBlackBackground() ? -1 : 0);
    Timer_Terminal->start();
}

Form_Terminal::~Form_Terminal() = default;

void Form_Terminal::ChangeTextBoxBackroundColor(QPlainTextEdit& Text, std::int16_t BlackBackround)
{
    const bool black = BlackBackround == -1;
    QPalette palette = Text.palette();
    palette.setColor(QPalette::Base, black ? QColor(0, 0, 0) : QColor(255, 255, 255));
    palette.setColor(QPalette::Text, black ? QColor(255, 255, 0) : QColor(0, 0, 0));
    Text.setPalette(palette);
}

void Form_Terminal::ClearText()
{
    Text_Terminal->clear();
}

void Form_Terminal::Timer_Terminal_Timer()
{
    std::uint32_t received = 0;
    if (workbench_.Link().ReadAvailable(receiveBuffer_, received) != FtOk || received == 0)
        return;
    const bool asciiMode = workbench_.IsAsciiMode();
    InsertAtCaret(FormatTerminalText(ByteView(receiveBuffer_).first(received), asciiMode));
}

void Form_Terminal::InsertAtCaret(QString text)
{
    QTextCursor cursor = Text_Terminal->textCursor();
    if (pendingCrPosition_ >= 0 && !cursor.hasSelection()
        && cursor.position() == pendingCrPosition_ && text.startsWith(QLatin1Char('\n')))
        text.remove(0, 1);
    pendingCrPosition_ = -1;
    if (text.isEmpty())
        return;

    HoldRepaint();
    cursor.insertText(text);
    Text_Terminal->setTextCursor(cursor);
    if (text.endsWith(QLatin1Char('\r')))
        pendingCrPosition_ = cursor.position();
    // characterCount() includes the closing paragraph separator.
    if (Text_Terminal->document()->characterCount() - 1 > maxCharacters_)
        DropOldestLines();
}

void Form_Terminal::SetCharacterLimit(int maximum, int kept)
{
    maxCharacters_ = maximum;
    keptCharacters_ = std::clamp(kept, 0, maximum);
}

// Drops whole lines from the start until at most keptCharacters_ remain (one
// endless line is cut where it must be). The caret moves with the text.
void Form_Terminal::DropOldestLines()
{
    QTextDocument* document = Text_Terminal->document();
    const int excess = document->characterCount() - 1 - keptCharacters_;
    const QTextBlock first = document->findBlock(excess);
    const int cut = first.isValid() && first.next().isValid() && first.position() < excess
                        ? first.next().position()
                        : excess;
    QTextCursor cursor(document);
    cursor.setPosition(cut, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    droppedCharacters_ += cut;
    if (pendingCrPosition_ >= 0)
        pendingCrPosition_ = pendingCrPosition_ >= cut ? pendingCrPosition_ - cut : -1;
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

void Form_Terminal::closeEvent(QCloseEvent* event)
{
    Timer_Terminal->stop();
    repaintTimer_->stop();
    event->accept();
}
