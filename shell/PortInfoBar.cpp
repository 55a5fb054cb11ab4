#include "shell/PortInfoBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

PortInfoBar::PortInfoBar(QWidget* parent)
    : QFrame(parent), Label_Cause(new QLabel(this)),
      Command_ChoosePort(new QPushButton(QStringLiteral("Choose Port..."), this)),
      Command_UseSimulatedBoard(new QPushButton(QStringLiteral("Use Simulated Board"), this)),
      Command_Dismiss(new QPushButton(QStringLiteral("Dismiss"), this))
{
    setObjectName(QStringLiteral("PortInfoBar"));
    Label_Cause->setObjectName(QStringLiteral("Label_Cause"));
    Command_ChoosePort->setObjectName(QStringLiteral("Command_ChoosePort"));
    Command_UseSimulatedBoard->setObjectName(QStringLiteral("Command_UseSimulatedBoard"));
    Command_Dismiss->setObjectName(QStringLiteral("Command_Dismiss"));

    // Colours from the palette, so a dark desktop shows it as well.
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    Label_Cause->setForegroundRole(QPalette::ToolTipText);
    Label_Cause->setWordWrap(true);
    Label_Cause->setTextFormat(Qt::PlainText);
    Label_Cause->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon);
    layout->addWidget(Label_Cause, 1);
    layout->addWidget(Command_ChoosePort);
    layout->addWidget(Command_UseSimulatedBoard);
    layout->addWidget(Command_Dismiss);

    connect(Command_ChoosePort, &QPushButton::clicked, this, &PortInfoBar::ChoosePortRequested);
    connect(Command_UseSimulatedBoard, &QPushButton::clicked, this,
            &PortInfoBar::SimulatedBoardRequested);
    connect(Command_Dismiss, &QPushButton::clicked, this, &QWidget::hide);
    hide();
}

void PortInfoBar::ShowFailure(const QString& causeAndRemedy, bool offerSimulatedBoard)
{
    Label_Cause->setText(causeAndRemedy);
    Command_UseSimulatedBoard->setVisible(offerSimulatedBoard);
    show();
}
