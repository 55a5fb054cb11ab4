#include "polling/Form_ShowCards.h"

#include "cards/CardLine.h"
#include "cards/CardPoll.h"
#include "link/ReaderCommands.h"
#include "polling/HistoryTableModel.h"
#include "protocol/ReaderProtocol.h"
#include "shell/Workbench.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/FilledShape.h"
#include "shell/widgets/PaletteColours.h"
#include "shell/widgets/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTableView>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace Cmd = ReaderProtocol::Command;

namespace {
// Geometry in twips, relative to the window.
constexpr int FrameLeft = 120;
constexpr int FrameTop = 360;
constexpr int FrameHeight = 5055;
constexpr int FrameWidthMargin = 400; // window width minus this
constexpr int LabelLeft = 360;
constexpr int LabelTop = 690;
constexpr int LabelWidth = 615;
constexpr int LabelHeight = 255;
constexpr int LampLeft = 1080;
constexpr int LampTop = 690;
constexpr int LampSize = 255;
constexpr int LogLeft = 360;
constexpr int LogTop = 1080;
constexpr int LogHeight = 4095;
constexpr int LogWidthMargin = 900;                      // window width minus this
constexpr int HistoryTop = FrameTop + FrameHeight + 120; // to the status line
constexpr int HistoryMargin = 120;                       // left, right and bottom
constexpr int HistoryStatusHeight = 300;                 // below the table

const QColor LampBaseGrey(128, 128, 128);
const QColor LampLightGreen(0, 255, 0);

QFont PointFont(const QString& family, bool bold)
{
    QFont font(family);
    font.setPointSizeF(9.75);
    font.setBold(bold);
    return font;
}
} // namespace

Form_ShowCards::Form_ShowCards(Workbench& workbench, QWidget* parent)
    : Form_ShowCards(workbench, std::make_shared<CardHistory>(), parent)
{
}

Form_ShowCards::Form_ShowCards(Workbench& workbench, std::shared_ptr<CardHistory> keptHistory,
                               QWidget* parent)
    : QWidget(parent), workbench_(workbench), keptHistory_(std::move(keptHistory)),
      history_(*keptHistory_)
{
    setObjectName(QStringLiteral("Form_ShowCards"));
    CreateControls();
    Load();
    SetTabOrder();
    ShowHistoryStatus();
}

Form_ShowCards::~Form_ShowCards()
{
    Table_History->selectionModel()->disconnect(this);
    historyModel_->disconnect(this);
    delete Table_History;
    delete historyModel_;
}

ChildWindowFactory Form_ShowCards::KeepingHistory()
{
    auto kept = std::make_shared<CardHistory>();
    return [kept](Workbench& workbench, QWidget* parent) -> QWidget* {
        return new Form_ShowCards(workbench, kept, parent);
    };
}

void Form_ShowCards::CreateControls()
{
    Frame_CardPolling = new QGroupBox(tr("ISO14443 Card Polling"), this);
    Frame_CardPolling->setObjectName(QStringLiteral("Frame_CardPolling"));

    Label10 = new QLabel(tr("Active"), this);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setFont(PointFont(QStringLiteral("MS Sans Serif"), false));
    Label10->setGeometry(TwipsToPixelsRect(this, LabelLeft, LabelTop, LabelWidth, LabelHeight));

    // The lamp: the light lies over its grey base at the same place, so a
    // transparent light shows grey and a solid one green.
    const QRect lamp = TwipsToPixelsRect(this, LampLeft, LampTop, LampSize, LampSize);
    Shape1 = new FilledShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->SetFillColor(LampBaseGrey);
    Shape1->SetFillStyle(FilledShape::FillStyle::Solid);
    Shape1->SetBorderColor(Qt::black);
    Shape1->setGeometry(lamp);

    Shape_PollStatus = new FilledShape(this);
    Shape_PollStatus->setObjectName(QStringLiteral("Shape_PollStatus"));
    Shape_PollStatus->SetFillColor(LampLightGreen);
    Shape_PollStatus->SetFillStyle(FilledShape::FillStyle::Transparent);
    Shape_PollStatus->SetBorderColor(Qt::black); // the lamp keeps its outline when lit
    Shape_PollStatus->setGeometry(lamp);
    Shape_PollStatus->raise();

    Text_Log = new QPlainTextEdit(this);
    Text_Log->setObjectName(QStringLiteral("Text_Log"));
    Text_Log->setReadOnly(true);
    Text_Log->setUndoRedoEnabled(false);
    Text_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text_Log->setFont(PointFont(QStringLiteral("System"), true));
    // Black on white as designed; on a dark desktop the palette's own colours,
    // so the list is no white block there.
    if (!IsDarkPalette(palette()))
        SetBoxColours(Text_Log, Qt::white, Qt::black);
    Text_Log->setAccessibleName(tr("Cards in the field"));

    CreateHistoryTable();

    Timer_ShowCards = new QTimer(this);
    Timer_ShowCards->setObjectName(QStringLiteral("Timer_ShowCards"));
    Timer_ShowCards->setInterval(PollIntervalMs);
    connect(Timer_ShowCards, &QTimer::timeout, this, &Form_ShowCards::PollCards);

    // Heights are fixed; the widths follow the window (resizeEvent).
    Frame_CardPolling->setGeometry(TwipsToPixelsRect(this, FrameLeft, FrameTop, 0, FrameHeight));
    Text_Log->setGeometry(TwipsToPixelsRect(this, LogLeft, LogTop, 0, LogHeight));
}

// Creation steps: caption, then polling only if the reader takes the card
// mode code.
void Form_ShowCards::Load()
{
    workbench_.SetCaption(tr("Orvanta - Show Cards"));
    CreateCardsMenu();
    if (workbench_.IsLinkOpen()
        && workbench_.Reader().SendControlCommand(Cmd::ControlCardMode) == 0)
        Timer_ShowCards->start();
}

void Form_ShowCards::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int windowWidth = width();
    Frame_CardPolling->resize(std::max(0, windowWidth - TwipsToPixelsX(this, FrameWidthMargin)),
                              Frame_CardPolling->height());
    Text_Log->resize(std::max(0, windowWidth - TwipsToPixelsX(this, LogWidthMargin)),
                     Text_Log->height());
    const int margin = TwipsToPixelsX(this, HistoryMargin);
    const int top = TwipsToPixelsY(this, HistoryTop);
    const int statusHeight = TwipsToPixelsY(this, HistoryStatusHeight);
    const int tableHeight = std::max(0, height() - top - margin - statusHeight);
    Table_History->setGeometry(margin, top, std::max(0, windowWidth - 2 * margin), tableHeight);
    Label_HistoryStatus->setGeometry(margin, top + tableHeight,
                                     std::max(0, windowWidth - 2 * margin), statusHeight);
}

void Form_ShowCards::closeEvent(QCloseEvent* event)
{
    Timer_ShowCards->stop();
    QWidget::closeEvent(event);
}

void Form_ShowCards::PollCards()
{
    // 1. Blink the lamp: one change per tick.
    Shape_PollStatus->SetFillStyle(Shape_PollStatus->GetFillStyle() == FilledShape::FillStyle::Solid
                                       ? FilledShape::FillStyle::Transparent
                                       : FilledShape::FillStyle::Solid);

    // 2. One pass through the field; the list is emptied whatever it found.
    const PollPass pass = PollField(workbench_.Reader(), MaxCardsPerTick);
    Text_Log->clear();

    // 3. One line per card, in the order the cards answered.
    for (const FoundCard& card : pass.cards)
        AppendToList(CardLine(card.atqa, card.sak, card.uid, card.uidLength));

    // 4. The history counts the cards that came since the last pass.
    historyModel_->Record(pass.cards);
    ShowHistoryStatus();
}

// The list's text becomes its old text followed by the line.
void Form_ShowCards::AppendToList(const QString& line)
{
    QTextCursor cursor(Text_Log->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(line);
}

// The list, then the history: made in reading order. In the history the
// arrow keys move between rows; Tab goes on to the next field instead of
// walking every cell.
void Form_ShowCards::SetTabOrder()
{
    Table_History->setTabKeyNavigation(false);
}
