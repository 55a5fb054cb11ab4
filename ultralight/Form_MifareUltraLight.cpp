#include "ultralight/Form_MifareUltraLight.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/SystemColours.h"
#include "shell/widgets/Twips.h"
#include "ultralight/UltralightText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTextCursor>
#include <algorithm>

namespace {
// Geometry in twips. Only the log's corner and margins matter to behaviour.
constexpr int DesignWidth = 11475;
constexpr int DesignHeight = 8670;
constexpr int LogLeft = 120;
constexpr int LogTop = 3360;
constexpr int LogWidthMargin = 490;
constexpr int LogHeightMargin = 3600;

// The form's own font, as the reader's tool has always shown it; Arial's
// metrics stand in where MS Sans Serif is not installed.
QFont FormFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                      QStringLiteral("Liberation Sans")});
    font.setPointSizeF(8.25);
    return font;
}

QFont LogFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(8.25);
    return font;
}

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// An editable page list. Typed text stays as typed: no completion, and
// Enter adds no entry.
QComboBox* NewPageList(QWidget* parent, const char* name)
{
    auto* list = Named(new QComboBox(parent), name);
    list->setEditable(true);
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}
} // namespace

Form_MifareUltraLight::Form_MifareUltraLight(Workbench& workbench, QWidget* parent)
    : QWidget(parent), workbench_(workbench)
{
    setObjectName(QStringLiteral("Form_MifareUltraLight"));
    setFont(FormFont());
    BuildFrames();
    BuildActivationButtons();
    BuildCardFields();
    BuildReadFrame();
    BuildWriteFrame();
    BuildLog();
    resize(TwipsToPixelsX(this, DesignWidth), TwipsToPixelsY(this, DesignHeight));

    // Opening, in this order.
    workbench_.SetCaption(tr("Orvanta - Mifare Ultra Light"));
    ClearLog();
    FillPageList(Combo_MF_UL_Page_Read, 0);
    FillPageList(Combo_MF_UL_Page_Write, 4); // runs the choice handler: "Write" enabled
    if (workbench_.IsLinkOpen())
        workbench_.Reader().SendControlCommand(ReaderProtocol::Command::ControlCardMode);

    workbench_.SetLogSink(this);
    logSinkRegistered_ = true;
    SetTabOrder();
}

Form_MifareUltraLight::~Form_MifareUltraLight()
{
    // Normally closeEvent has unregistered the log already.
    if (logSinkRegistered_)
        workbench_.SetLogSink(nullptr);
}

void Form_MifareUltraLight::closeEvent(QCloseEvent* event)
{
    workbench_.ClearSerialDebug();
    workbench_.SetLogSink(nullptr);
    logSinkRegistered_ = false;
    event->accept();
}

void Form_MifareUltraLight::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = std::max(0, event->size().width() - TwipsToPixelsX(this, LogWidthMargin));
    const int height = std::max(0, event->size().height() - TwipsToPixelsY(this, LogHeightMargin));
    Text_Log->setGeometry(TwipsToPixelsX(this, LogLeft), TwipsToPixelsY(this, LogTop), width,
                          height);
}

// ---------------------------------------------------------------- the log

void Form_MifareUltraLight::AppendLog(const QString& text)
{
    QTextCursor caret = Text_Log->textCursor();
    caret.insertText(text);
    Text_Log->setTextCursor(caret);
    Text_Log->ensureCursorVisible();
}

void Form_MifareUltraLight::ClearLog()
{
    Text_Log->clear();
}

QString Form_MifareUltraLight::LogText() const
{
    return Text_Log->toPlainText();
}

void Form_MifareUltraLight::LogReaderError(ReaderResult result)
{
    AppendLog(ReaderErrorLine(result));
}

void Form_MifareUltraLight::ClearCardFields()
{
    for (QLineEdit* field : {Text_Card_Type, Text_Card_UID, Text_Card_ATQA, Text_Card_SAK})
        field->clear();
}

// ---------------------------------------------------------------- controls

void Form_MifareUltraLight::Place(QWidget* widget, int x, int y, int width, int height) const
{
    widget->setGeometry(TwipsToPixelsRect(this, x, y, width, height));
}

void Form_MifareUltraLight::BuildFrames()
{
    struct Frame {
        QGroupBox* Form_MifareUltraLight::*member;
        const char* name;
        const char* caption;
        int x, y, width, height;
    };
    static constexpr Frame frames[] = {
        {&Form_MifareUltraLight::Frame_Activation, "Frame_Activation",
         QT_TR_NOOP("ISO/IEC14443-3  Card Activation"), 120, 120, 3120, 3120},
        {&Form_MifareUltraLight::Frame_CardActivation, "Frame_CardActivation",
         QT_TR_NOOP("Card Activation"), 3360, 120, 1680, 1560},
        {&Form_MifareUltraLight::Frame_Card, "Frame_Card", QT_TR_NOOP("Card"), 5160, 120, 6195,
         1560},
        {&Form_MifareUltraLight::Frame_Read, "Frame_Read", QT_TR_NOOP("Ultra Light Read (16 Byte)"),
         3360, 1800, 2940, 1440},
        {&Form_MifareUltraLight::Frame_Write, "Frame_Write",
         QT_TR_NOOP("Ultra Light Write (4 Byte)"), 6420, 1800, 4935, 1440},
    };
    for (const Frame& f : frames) {
        auto* frame = Named(new QGroupBox(tr(f.caption), this), f.name);
        Place(frame, f.x, f.y, f.width, f.height);
        this->*f.member = frame;
    }
}

void Form_MifareUltraLight::BuildActivationButtons()
{
    constexpr int left = 180, top = 360, columnStep = 1440, rowStep = 540;
    constexpr int width = 1320, height = 420;
    for (const ActivationButton& row : ActivationButtons()) {
        auto* button = Named(new QPushButton(tr(row.caption), this->*row.frame), row.name);
        Place(button, left + row.column * columnStep, top + row.row * rowStep, width, height);
        connect(button, &QPushButton::clicked, this,
                [this, &row] { row.routine(*this, row.code); });
        this->*row.button = button;
    }
}

void Form_MifareUltraLight::BuildCardFields()
{
    struct Field {
        QLineEdit* Form_MifareUltraLight::*member;
        const char* name;
        const char* label;
        int x, y, width;
    };
    static constexpr Field fields[] = {
        {&Form_MifareUltraLight::Text_Card_Type, "Text_Card_Type", QT_TR_NOOP("Card Type"), 1080,
         330, 4935},
        {&Form_MifareUltraLight::Text_Card_UID, "Text_Card_UID", QT_TR_NOOP("Card UID"), 1080, 720,
         4935},
        {&Form_MifareUltraLight::Text_Card_ATQA, "Text_Card_ATQA", QT_TR_NOOP("ATQA"), 1080, 1110,
         1500},
        {&Form_MifareUltraLight::Text_Card_SAK, "Text_Card_SAK", QT_TR_NOOP("SAK"), 3600, 1110,
         1500},
    };
    constexpr int labelWidth = 900, height = 300;
    const QColor grey = SystemColours::Menu();
    for (const Field& f : fields) {
        auto* label = new QLabel(tr(f.label), Frame_Card);
        Place(label, f.x - labelWidth - 60, f.y, labelWidth, height);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = Named(new QLineEdit(Frame_Card), f.name);
        label->setBuddy(field); // the field's accessible name
        Place(field, f.x, f.y, f.width, height);
        field->setAlignment(Qt::AlignCenter);
        SetBoxBackground(field, grey);
        this->*f.member = field;
    }
}

void Form_MifareUltraLight::FillPageList(QComboBox* list, int selected)
{
    list->clear();
    list->addItems(PageListEntries());
    list->setCurrentIndex(selected);
}

void Form_MifareUltraLight::BuildReadFrame()
{
    Combo_MF_UL_Page_Read = NewPageList(Frame_Read, "Combo_MF_UL_Page_Read");
    Combo_MF_UL_Page_Read->setAccessibleName(tr("Read page"));
    Place(Combo_MF_UL_Page_Read, 120, 330, 2700, 330);

    Text1 = Named(new QLineEdit(tr("Page 0 .. 15"), Frame_Read), "Text1");
    Text1->setReadOnly(true);
    Text1->setFrame(false);
    Text1->setFocusPolicy(Qt::NoFocus);
    SetBoxBackground(Text1, Text1->palette().color(QPalette::Window)); // reads as a label
    Place(Text1, 120, 840, 1000, 300);

    Command_MF_UL_Read = Named(new QPushButton(tr("Read"), Frame_Read), "Command_MF_UL_Read");
    Place(Command_MF_UL_Read, 1180, 780, 780, 420);
    connect(Command_MF_UL_Read, &QPushButton::clicked, this, &Form_MifareUltraLight::OnReadClicked);

    Command_MF_UL_ALLRead =
        Named(new QPushButton(tr("Read All"), Frame_Read), "Command_MF_UL_ALLRead");
    Place(Command_MF_UL_ALLRead, 2040, 780, 780, 420);
    connect(Command_MF_UL_ALLRead, &QPushButton::clicked, this,
            &Form_MifareUltraLight::OnReadAllClicked);
}

void Form_MifareUltraLight::BuildWriteFrame()
{
    constexpr int boxLeft = 600, boxStep = 375, boxWidth = 330, boxTop = 540, height = 300;

    auto* hexLabel = new QLabel(tr("HEX"), Frame_Write);
    Place(hexLabel, 120, boxTop, 420, height);
    static constexpr const char* byteLabels[] = {QT_TR_NOOP("Byte 0"), "1", "2", "3"};
    for (int i = 0; i < 4; ++i) {
        const int x = boxLeft + i * boxStep;
        auto* label = new QLabel(tr(byteLabels[i]), Frame_Write);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // "Byte 0" is wider than its box; centre it over the box all the same.
        const int labelWidth = i == 0 ? 720 : boxWidth;
        Place(label, x + (boxWidth - labelWidth) / 2, boxTop - 270, labelWidth, 240);

        auto* box = new QLineEdit(QStringLiteral("00"), Frame_Write);
        box->setObjectName(QStringLiteral("Text_WR_DATA_HEX_%1").arg(i));
        box->setProperty("index", i);
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignCenter);
        Place(box, x, boxTop, boxWidth, height);
        box->installEventFilter(this);
        box->setAccessibleName(tr("HEX Byte %1").arg(i));
        Text_WR_DATA_HEX[static_cast<std::size_t>(i)] = box;
    }

    auto* asciiLabel = new QLabel(tr("ASCII"), Frame_Write);
    Place(asciiLabel, 120, 930, 480, height);
    Text_MF_UL_Write_ASCII = Named(new QLineEdit(Frame_Write), "Text_MF_UL_Write_ASCII");
    asciiLabel->setBuddy(Text_MF_UL_Write_ASCII);
    Text_MF_UL_Write_ASCII->setMaxLength(4);
    Text_MF_UL_Write_ASCII->setAlignment(Qt::AlignCenter);
    Place(Text_MF_UL_Write_ASCII, boxLeft, 930, 3 * boxStep + boxWidth, height);
    Text_MF_UL_Write_ASCII->installEventFilter(this);
    WatchEdits();

    Combo_MF_UL_Page_Write = NewPageList(Frame_Write, "Combo_MF_UL_Page_Write");
    Combo_MF_UL_Page_Write->setAccessibleName(tr("Write page"));
    Place(Combo_MF_UL_Page_Write, 2235, 510, 2580, 330);
    connect(Combo_MF_UL_Page_Write, &QComboBox::currentIndexChanged, this,
            &Form_MifareUltraLight::OnWritePageChosen);

    Command_MF_UL_Write = Named(new QPushButton(tr("Write"), Frame_Write), "Command_MF_UL_Write");
    Place(Command_MF_UL_Write, 2235, 900, 2580, 420);
    connect(Command_MF_UL_Write, &QPushButton::clicked, this,
            &Form_MifareUltraLight::OnWriteClicked);
}

void Form_MifareUltraLight::BuildLog()
{
    Text_Log = Named(new QPlainTextEdit(this), "Text_Log");
    Text_Log->setAccessibleName(tr("Log"));
    Text_Log->setFont(LogFont());
    Text_Log->setUndoRedoEnabled(false);
    Text_Log->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text_Log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text_Log->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Place(Text_Log, LogLeft, LogTop, DesignWidth - LogWidthMargin, DesignHeight - LogHeightMargin);
}

// The fields are made frame by frame, in reading order but for the write
// frame's second column: its page list sits beside the hex boxes, "Write"
// beside the ASCII box. Tab leaves the log rather than typing into it, as it
// leaves every other box.
void Form_MifareUltraLight::SetTabOrder()
{
    QWidget* const writeFrame[] = {Text_WR_DATA_HEX[3], Combo_MF_UL_Page_Write,
                                   Text_MF_UL_Write_ASCII, Command_MF_UL_Write};
    for (std::size_t i = 1; i < std::size(writeFrame); ++i)
        setTabOrder(writeFrame[i - 1], writeFrame[i]);
    Text_Log->setTabChangesFocus(true);
}
