// The window's controls: two columns, the UID list and the configuration read
// on the left, the LC-display texts and the access control mode on the right.
#include "access/Form_Access_Control.h"

#include "access/DisplayLineValidator.h"
#include "shell/widgets/BackgroundColour.h"
#include "shell/widgets/FilledShape.h"
#include "shell/widgets/LinkLabel.h"
#include "shell/widgets/ScrolledContent.h"
#include "shell/widgets/SystemColours.h"
#include "shell/widgets/Twips.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int MarginTwips = 120; // around and between the frames
constexpr int SpacingTwips = 60; // between the controls of one frame
constexpr int SquareTwips = 255; // the status square's outline
constexpr int ColumnGapTwips = 240;

const QColor BannerBlue(0, 0, 192);
const QColor BannerGreen(0, 128, 0);
const QColor StatusGreen(0, 192, 0);

QLabel* CreateBanner(const QString& text, const QColor& background, QWidget* parent)
{
    auto* banner = new QLabel(text, parent);
    banner->setTextFormat(Qt::PlainText);
    SetFilledColours(banner, background, SystemColours::White());
    QFont bold = banner->font();
    bold.setBold(true);
    banner->setFont(bold);
    banner->setMargin(TwipsToPixelsY(parent, SpacingTwips));
    return banner;
}

QPushButton* CreateButton(const char* name, const QString& caption, const QString& tooltip,
                          QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tooltip);
    return button;
}

QLabel* CreatePlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The read hides the boxes while it runs; the frames keep their shape.
void KeepPlaceWhenHidden(QWidget* widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

void SetFrameMargins(QLayout* layout, const QWidget* widget)
{
    const int m = TwipsToPixelsX(widget, MarginTwips);
    layout->setContentsMargins(m, m, m, m);
    layout->setSpacing(TwipsToPixelsY(widget, SpacingTwips));
}

} // namespace

void Form_Access_Control::CreateControls()
{
    // The columns scroll where the window is smaller than they are.
    auto* columns = new QHBoxLayout(ScrolledContent(this));
    SetFrameMargins(columns, this);
    columns->setSpacing(TwipsToPixelsX(this, ColumnGapTwips));
    columns->addWidget(CreateLeftColumn(), 0, Qt::AlignTop);
    columns->addWidget(CreateRightColumn(), 0, Qt::AlignTop);
    columns->addStretch(1);

    Timer_Read_LPC_EEPROM_Config = new QTimer(this);
    Timer_Read_LPC_EEPROM_Config->setObjectName(QStringLiteral("Timer_Read_LPC_EEPROM_Config"));
    Timer_Read_LPC_EEPROM_Config->setSingleShot(true);
    Timer_Read_LPC_EEPROM_Config->setInterval(ReadDelayMs);
}

QWidget* Form_Access_Control::CreateLeftColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TwipsToPixelsY(this, MarginTwips));
    layout->addWidget(
        CreateBanner(tr(" Step 1 - Add your Card(s) to RFID-Reader UID List"), BannerBlue, column));
    layout->addWidget(CreateUidListFrame());
    layout->addWidget(CreateRemoveCardFrame());
    layout->addWidget(CreateConfigDataFrame());
    return column;
}

QWidget* Form_Access_Control::CreateRightColumn()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TwipsToPixelsY(this, MarginTwips));
    layout->addWidget(CreateBanner(tr(" Step 2 - Define LC-Display Content"), BannerBlue, column));
    for (const LcdSituation& situation : LcdSituations)
        layout->addWidget(CreateLcdSituationFrame(situation));
    layout->addWidget(CreateBanner(tr(" Step 3 -  Activate  the Access Control Mode permanently "),
                                   BannerGreen, column));
    layout->addWidget(CreateModeFrame());
    return column;
}

QGroupBox* Form_Access_Control::CreateUidListFrame()
{
    auto* frame = new QGroupBox(tr("RFID-Reader: Card UID List"), this);
    auto* grid = new QGridLayout(frame);
    SetFrameMargins(grid, this);

    // Wide enough for an 8-byte UID: 24 characters.
    const int uidWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("88 ")) * 8
                         + TwipsToPixelsX(this, MarginTwips) * 2;
    for (int i = 0; i < ConfigImage::SlotCount; ++i) {
        QLabel* label = CreatePlainLabel(tr("Card %1").arg(i + 1), frame);
        grid->addWidget(label, i, 0);
        auto* box = new QLineEdit(frame);
        label->setBuddy(box); // the box's accessible name
        box->setObjectName(QStringLiteral("Text_Access_Ctrl_UID_%1").arg(i));
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(uidWidth);
        SetBoxBackground(box, SystemColours::Menu());
        KeepPlaceWhenHidden(box);
        grid->addWidget(box, i, 1);
        Text_Access_Ctrl_UID[static_cast<std::size_t>(i)] = box;
    }

    Command_AddCard2UIDList =
        CreateButton("Command_AddCard2UIDList", tr("Add Card"),
                     tr("Reads and adds the card UID to the  RFID-Reader UID List"), frame);
    grid->addWidget(Command_AddCard2UIDList, ConfigImage::SlotCount, 1);
    return frame;
}

QGroupBox* Form_Access_Control::CreateRemoveCardFrame()
{
    auto* frame = new QGroupBox(tr("Remove Card from UID List"), this);
    auto* row = new QHBoxLayout(frame);
    SetFrameMargins(row, this);

    Combo_RemoveCard = new QComboBox(frame);
    Combo_RemoveCard->setObjectName(QStringLiteral("Combo_RemoveCard"));
    Combo_RemoveCard->setEditable(true);
    Combo_RemoveCard->setInsertPolicy(QComboBox::NoInsert);
    Combo_RemoveCard->setAccessibleName(frame->title());
    row->addWidget(Combo_RemoveCard, 1);

    Command_RemoveCard = CreateButton("Command_RemoveCard", tr("Remove Card"),
                                      tr("Remove card from the RFID-Reader UID List"), frame);
    row->addWidget(Command_RemoveCard);
    return frame;
}

QGroupBox* Form_Access_Control::CreateConfigDataFrame()
{
    auto* frame = new QGroupBox(tr("RFID-Reader Configuration Data"), this);
    auto* layout = new QVBoxLayout(frame);
    SetFrameMargins(layout, this);
    layout->addWidget(CreatePlainLabel(tr("RFID-Reader Configuration EEPROM Access"), frame));

    ProgressBar_LPC_EE_RDWR = new QProgressBar(frame);
    ProgressBar_LPC_EE_RDWR->setObjectName(QStringLiteral("ProgressBar_LPC_EE_RDWR"));
    ProgressBar_LPC_EE_RDWR->setOrientation(Qt::Horizontal);
    ProgressBar_LPC_EE_RDWR->setRange(0, 100);
    ProgressBar_LPC_EE_RDWR->setValue(0);
    ProgressBar_LPC_EE_RDWR->setTextVisible(false);
    layout->addWidget(ProgressBar_LPC_EE_RDWR);

    Command_ReadConfig =
        CreateButton("Command_ReadConfig", tr("READ "),
                     tr("Read configuration Data from the RFID-Reader EEPROM"), frame);
    layout->addWidget(Command_ReadConfig, 0, Qt::AlignRight);
    return frame;
}

QGroupBox* Form_Access_Control::CreateLcdSituationFrame(const LcdSituation& situation)
{
    auto* frame = new QGroupBox(tr(situation.frameTitle), this);
    auto* grid = new QGridLayout(frame);
    SetFrameMargins(grid, this);

    QFont lcdFont(QStringLiteral("Courier New"));
    lcdFont.setPointSizeF(9.75);
    const int lcdWidth =
        QFontMetrics(lcdFont).horizontalAdvance(QString(ConfigImage::LineLength, u'W'))
        + TwipsToPixelsX(this, MarginTwips) * 2;

    int row = 0;
    for (const LcdLine& line : situation.lines) {
        grid->addWidget(CreatePlainLabel(tr("LCD Line %1").arg(row + 1), frame), row, 0);

        auto* box = new QLineEdit(frame);
        box->setObjectName(QLatin1String(line.boxName));
        box->setMaxLength(ConfigImage::LineLength);
        box->setValidator(new DisplayLineValidator(box));
        box->setFont(lcdFont);
        box->setFixedWidth(lcdWidth);
        box->setToolTip(tr("User defined LCD Text"));
        // The label beside it with its frame: the three frames' lines differ.
        box->setAccessibleName(frame->title() + tr(", LCD Line %1").arg(row + 1));
        SetBoxBackground(box, SystemColours::InactiveBorder());
        KeepPlaceWhenHidden(box);
        grid->addWidget(box, row, 1);
        this->*line.box = box;

        auto* status = CreatePlainLabel(tr("Default Text active"), frame);
        status->setObjectName(QLatin1String(line.labelName));
        // Room for either caption, so the three frames line up.
        status->setMinimumWidth(status->sizeHint().width());
        grid->addWidget(status, row, 2);
        this->*line.label = status;
        ++row;
    }

    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const LcdButton& entry, const QString& caption, const QString& tip) {
        this->*entry.button = CreateButton(entry.name, caption, tip, frame);
        buttons->addWidget(this->*entry.button);
    };
    addButton(situation.clear, tr("Clear"),
              tr("Clear PC Display - no interaction with the RFID-Reader"));
    addButton(situation.defaultText, tr("Default Text"), tr("Activate Reader default Text"));
    addButton(situation.writeToEe, tr("Write to EE"),
              tr("Write user defined LCD text to RFID-Reader EEPROM"));
    grid->addLayout(buttons, row, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    return frame;
}

QGroupBox* Form_Access_Control::CreateModeFrame()
{
    auto* frame = new QGroupBox(tr("RFID-Reader: Access Control Mode"), this);
    auto* row = new QHBoxLayout(frame);
    SetFrameMargins(row, this);

    row->addWidget(CreatePlainLabel(tr("Status Mode"), frame));

    auto* outline = new QFrame(frame);
    outline->setFrameShape(QFrame::Box);
    outline->setLineWidth(1);
    const int side = TwipsToPixelsX(this, SquareTwips);
    outline->setFixedSize(side, side);
    Shape_ActivationStatus = new FilledShape(outline);
    Shape_ActivationStatus->setObjectName(QStringLiteral("Shape_ActivationStatus"));
    Shape_ActivationStatus->SetFillColor(StatusGreen);
    Shape_ActivationStatus->SetFillStyle(FilledShape::FillStyle::Solid);
    Shape_ActivationStatus->setGeometry(1, 1, side - 2, side - 2);
    Shape_ActivationStatus->hide();
    row->addWidget(outline);

    Label_MoreInfo_ActiveMode = new LinkLabel(tr("More Info"), frame);
    Label_MoreInfo_ActiveMode->setObjectName(QStringLiteral("Label_MoreInfo_ActiveMode"));
    row->addWidget(Label_MoreInfo_ActiveMode);
    row->addStretch(1);

    Command_DeactiveAccessCtrl =
        CreateButton("Command_DeactiveAccessCtrl", tr("Deactivate"),
                     tr("Deactivate the Access Control Mode permanently "), frame);
    row->addWidget(Command_DeactiveAccessCtrl);
    Command_ActiveAccessCtrl =
        CreateButton("Command_ActiveAccessCtrl", tr("Activate"),
                     tr("Activate the Access Control Mode permanently "), frame);
    row->addWidget(Command_ActiveAccessCtrl);
    return frame;
}

void Form_Access_Control::ConnectControls()
{
    connect(Timer_Read_LPC_EEPROM_Config, &QTimer::timeout, this,
            &Form_Access_Control::Timer_Read_LPC_EEPROM_Config_Timer);
    connect(Command_ReadConfig, &QPushButton::clicked, this, &Form_Access_Control::ReadConfigData);
    connect(Command_AddCard2UIDList, &QPushButton::clicked, this,
            &Form_Access_Control::Command_AddCard2UIDList_Click);
    connect(Command_RemoveCard, &QPushButton::clicked, this,
            &Form_Access_Control::Command_RemoveCard_Click);

    for (const LcdSituation& situation : LcdSituations) {
        for (const LcdLine& line : situation.lines) {
            QLineEdit* box = this->*line.box;
            connect(box, &QLineEdit::textChanged, this,
                    [this, box] { UpdateLCDTextBoxBackColor(box); });
        }
        connect(this->*situation.clear.button, &QPushButton::clicked, this,
                [this, &situation] { ClearLcdSituation(situation); });
        connect(this->*situation.defaultText.button, &QPushButton::clicked, this,
                [this, &situation] { DefaultTextLcdSituation(situation); });
        connect(this->*situation.writeToEe.button, &QPushButton::clicked, this,
                [this, &situation] { WriteLcdSituation(situation); });
    }

    connect(Command_ActiveAccessCtrl, &QPushButton::clicked, this,
            [this] { SwitchAccessMode(ConfigImage::ModeActive, true); });
    connect(Command_DeactiveAccessCtrl, &QPushButton::clicked, this,
            [this] { SwitchAccessMode(ConfigImage::ModeInactive, false); });
    connect(Label_MoreInfo_ActiveMode, &LinkLabel::clicked, this,
            &Form_Access_Control::Label_MoreInfo_ActiveMode_Click);
}
