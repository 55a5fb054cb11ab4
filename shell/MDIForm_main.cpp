#include "shell/MDIForm_main.h"

#include "files/UserFile.h"
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "protocol/ReaderProtocol.h"
#include "shell/FileDialogs.h"
#include "shell/Form_Info.h"
#include "shell/Form_Terminal.h"
#include "shell/LogTextFile.h"
#include "shell/MenuMnemonics.h"
#include "shell/MessageBoxes.h"
#include "shell/PortDialog.h"
#include "shell/PortInfoBar.h"
#include "shell/ReaderPort.h"
#include "shell/SettingsFile.h"
#include "shell/widgets/Twips.h"
#include "text/ShownText.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <utility>

namespace {

constexpr int PanelMinimumWidthTwips = 1440;
constexpr int ClockIntervalMs = 1000;

namespace Cmd = ReaderProtocol::Command;

QMenu* NewMenu(QMainWindow* window, const char* name, const QString& caption)
{
    QMenu* menu = window->menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* NewEntry(QMenu* menu, const char* name, const QString& caption, bool checkable = false,
                  bool checked = false)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setCheckable(checkable);
    action->setChecked(checked);
    return action;
}

QAction* NewSeparator(QMenu* menu, const char* name)
{
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    return action;
}

// The program's shortcuts, beside the contract's captions (shown in the
// menus, the captions unchanged). Rows for every window hold for as long as
// the main window exists: the window switches, Exit and About. The rows of
// one window are moved to the window shown at every switch: the load and
// save actions, the clearing of its log, its read. A name is a main-window
// action or an action of the child's own menu or one of its buttons.
constexpr int EveryWindow = -1;
struct WindowShortcut {
    int window; // MDIForm_main::ChildWindow, or EveryWindow
    const char* name;
    const char* keys;
};
constexpr WindowShortcut WindowShortcuts[] = {
    {EveryWindow, "mnu_Exit", "Ctrl+Q"},
    {EveryWindow, "mnu_About", "F1"},
    {EveryWindow, "mnu_ShowTerminaWindow", "Ctrl+1"},
    {EveryWindow, "mnu_ShowMifareUltraLightWindow", "Ctrl+2"},
    {EveryWindow, "mnu_ShowAllCards", "Ctrl+3"},
    {EveryWindow, "mnu_ShowAccessControl", "Ctrl+4"},
    {EveryWindow, "mnu_ShowCardMemory", "Ctrl+5"},
    {EveryWindow, "key_NextWindow", "Ctrl+Tab"},
    {EveryWindow, "key_PreviousWindow", "Ctrl+Shift+Tab"},
    {0, "mnu_TerminaDisplayClear", "Ctrl+L"},
    {1, "mnu_LogClear", "Ctrl+L"},
    {1, "mnu_LogSaveAs", "Ctrl+S"},
    {1, "Command_MF_UL_Read", "F5"},
    {2, "mnu_ExportHistory", "Ctrl+S"},
    {3, "mnu_BackUpToFile", "Ctrl+S"},
    {3, "mnu_RestoreFromFile", "Ctrl+O"},
    {3, "Command_ReadConfig", "F5"},
    {4, "mnu_LogClear", "Ctrl+L"},
    {4, "mnu_CardSaveDump", "Ctrl+S"},
    {4, "mnu_CardLoadDump", "Ctrl+O"},
    {4, "mnu_CardRead", "F5"},
};

QLabel* NewPanel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(TwipsToPixelsX(parent, PanelMinimumWidthTwips));
    return label;
}

} // namespace

MDIForm_main::MDIForm_main(UsbLink& link, ReaderCommands& reader, MessageBoxes& messages,
                           ChildWindowFactories factories, QWidget* parent)
    : QMainWindow(parent), mnu_File(NewMenu(this, "mnu_File", tr("File"))),
      mnu_Exit(NewEntry(mnu_File, "mnu_Exit", tr("Exit"))),
      mnu_Reader(NewMenu(this, "mnu_Reader", tr("MF RC522 Reader"))),
      mnu_OpenReaderInterface(
          NewEntry(mnu_Reader, "mnu_OpenReaderInterface", tr("Open Interface"))),
      mnu_CloseReaderInterface(
          NewEntry(mnu_Reader, "mnu_CloseReaderInterface", tr("Close Interface"))),
      mnu_ReaderSeperator(NewSeparator(mnu_Reader, "mnu_ReaderSeperator")),
      mnu_ChoosePort(NewEntry(mnu_Reader, "mnu_ChoosePort", tr("Choose Port..."))),
      mnu_TerminalDisplay(NewMenu(this, "mnu_TerminalDisplay", tr("Terminal"))),
      mnu_Terminal_BlackBackround(NewEntry(mnu_TerminalDisplay, "mnu_Terminal_BlackBackround",
                                           tr("Black Background"), true)),
      mnu_Seperator3(NewSeparator(mnu_TerminalDisplay, "mnu_Seperator3")),
      mnu_ASCCI(NewEntry(mnu_TerminalDisplay, "mnu_ASCCI", tr("ASCII"), true)),
      mnu_HEX(NewEntry(mnu_TerminalDisplay, "mnu_HEX", tr("HEX"), true)),
      mnu_DisplaySeperator(NewSeparator(mnu_TerminalDisplay, "mnu_DisplaySeperator")),
      mnu_TerminaDisplayClear(
          NewEntry(mnu_TerminalDisplay, "mnu_TerminaDisplayClear", tr("Clear"))),
      mnu_TerminalLogToFile(
          NewEntry(mnu_TerminalDisplay, "mnu_TerminalLogToFile", tr("Log to File..."), true)),
      mnu_TerminalTimestamps(
          NewEntry(mnu_TerminalDisplay, "mnu_TerminalTimestamps", tr("Timestamps"), true)),
      mnu_Log(NewMenu(this, "mnu_Log", tr("Log"))),
      mnu_LogSerialDebug(
          NewEntry(mnu_Log, "mnu_LogSerialDebug", tr("Serial Communication Debug"), true)),
      mnu_Seperator2(NewSeparator(mnu_Log, "mnu_Seperator2")),
      mnu_LogClear(NewEntry(mnu_Log, "mnu_LogClear", tr("Clear"))),
      mnu_LogSaveAs(NewEntry(mnu_Log, "mnu_LogSaveAs", tr("Save Log As..."))),
      mnu_Window(NewMenu(this, "mnu_Window", tr("Window"))),
      mnu_ShowTerminaWindow(
          NewEntry(mnu_Window, "mnu_ShowTerminaWindow", tr("Terminal"), true, true)),
      mnu_ShowMifareUltraLightWindow(
          NewEntry(mnu_Window, "mnu_ShowMifareUltraLightWindow", tr("Mifare UltraLight"), true)),
      mnu_ShowAllCards(NewEntry(mnu_Window, "mnu_ShowAllCards", tr("Show All Cards"), true)),
      mnu_ShowAccessControl(
          NewEntry(mnu_Window, "mnu_ShowAccessControl", tr("Access Control"), true)),
      mnu_ShowCardMemory(NewEntry(mnu_Window, "mnu_ShowCardMemory", tr("Card Memory"), true)),
      mnu_Help(NewMenu(this, "mnu_Help", tr("Help"))),
      mnu_About(NewEntry(mnu_Help, "mnu_About", tr("About"))), Bar_Port(new PortInfoBar(this)),
      Workspace(new QMdiArea(this)), Panel_Message(NewPanel(this, "Panel_Message", QString())),
      Panel_ReaderConnected(NewPanel(this, "Panel_ReaderConnected", tr("  Reader Connected  "))),
      Panel_Date(NewPanel(this, "Panel_Date", QString())),
      Panel_Time(NewPanel(this, "Panel_Time", QString())), link_(link), reader_(reader),
      messages_(messages),
      // Closing order on a switch is the table order, the chosen one skipped.
      children_{{
          {mnu_ShowTerminaWindow,
           std::move(factories.terminal),
           true,
           false,
           Cmd::ControlTerminal,
           {},
           {}},
          {mnu_ShowMifareUltraLightWindow,
           std::move(factories.ultraLight),
           false,
           true,
           Cmd::ControlCardMode,
           {},
           {}},
          {mnu_ShowAllCards,
           std::move(factories.showCards),
           false,
           false,
           Cmd::ControlCardMode,
           {},
           {}},
          {mnu_ShowAccessControl,
           std::move(factories.accessControl),
           false,
           false,
           Cmd::ControlAccessConfig,
           {},
           {}},
          {mnu_ShowCardMemory,
           std::move(factories.cardMemory),
           false,
           true,
           Cmd::ControlCardMode,
           {},
           {}},
      }},
      clock_(new QTimer(this)), port_(new ReaderPort(
                                    link, reader, [this] { return ShownControlCode(); }, this))
{
    setObjectName(QStringLiteral("MDIForm_main"));
    setWindowTitle(QStringLiteral("Orvanta"));
    setWindowIcon(QIcon(QStringLiteral(":/orvanta/icon.png")));
    menuBar()->setObjectName(QStringLiteral("MenuBar"));

    BuildCentre();
    BuildStatusBar();
    ConnectMenus();
    ConnectPort();
    link_.SetSerialDebugLog(this);
}

MDIForm_main::~MDIForm_main()
{
    // Child windows talk to this window from their closing steps; they go
    // while it is still whole.
    for (ChildSlot& slot : children_)
        CloseChildWindow(slot);
    logSink_ = nullptr;
    link_.SetSerialDebugLog(nullptr);
    link_.CloseLink();
}

void MDIForm_main::BuildCentre()
{
    Workspace->setObjectName(QStringLiteral("Workspace"));
    auto* centre = new QWidget(this);
    centre->setObjectName(QStringLiteral("Centre"));
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Bar_Port);
    layout->addWidget(Workspace, 1);
    setCentralWidget(centre);
    connect(Bar_Port, &PortInfoBar::ChoosePortRequested, this, &MDIForm_main::ChoosePort);
    connect(Bar_Port, &PortInfoBar::SimulatedBoardRequested, this,
            [this] { UsePort(SimulatedPortName, true); });
}

void MDIForm_main::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));

    Panel_Message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel_ReaderConnected->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel_ReaderConnected->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Panel_ReaderConnected->setEnabled(false);
    // An inch wide, or as wide as the text needs in a larger font.
    for (QLabel* panel : {Panel_Date, Panel_Time}) {
        panel->setAlignment(Qt::AlignCenter);
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }

    bar->addWidget(Panel_Message, 1);
    bar->addWidget(Panel_ReaderConnected);
    bar->addWidget(Panel_Date);
    bar->addWidget(Panel_Time);

    UpdateClock();
    clock_->setObjectName(QStringLiteral("Timer_Clock"));
    clock_->setInterval(ClockIntervalMs);
    connect(clock_, &QTimer::timeout, this, &MDIForm_main::UpdateClock);
    clock_->start();
}

void MDIForm_main::ConnectMenus()
{
    connect(mnu_Exit, &QAction::triggered, this, &QWidget::close);
    connect(mnu_OpenReaderInterface, &QAction::triggered, this, &MDIForm_main::OpenInterface);
    connect(mnu_CloseReaderInterface, &QAction::triggered, this, &MDIForm_main::CloseInterface);
    connect(mnu_ChoosePort, &QAction::triggered, this, &MDIForm_main::ChoosePort);

    connect(mnu_Terminal_BlackBackround, &QAction::triggered, this,
            &MDIForm_main::ToggleBlackBackground);
    connect(mnu_ASCCI, &QAction::triggered, this, [this] { SetDisplayMode(true); });
    connect(mnu_HEX, &QAction::triggered, this, [this] { SetDisplayMode(false); });
    connect(mnu_TerminaDisplayClear, &QAction::triggered, this, [this] {
        if (Form_Terminal* terminal = Terminal())
            terminal->ClearText();
    });

    connect(mnu_TerminalLogToFile, &QAction::triggered, this, &MDIForm_main::ToggleTerminalLog);
    // "Timestamps" is a plain checkable entry, read by the terminal at each tick.
    connect(mnu_LogSaveAs, &QAction::triggered, this, &MDIForm_main::SaveLogAs);

    // "Serial Communication Debug" is a plain checkable entry: the trigger
    // inverts the mark, which is the flag.
    connect(mnu_LogClear, &QAction::triggered, this, [this] {
        if (logSink_)
            logSink_->ClearLog();
    });

    for (int i = 0; i < ChildWindowCount; ++i) {
        connect(children_[static_cast<std::size_t>(i)].entry, &QAction::triggered, this,
                [this, i] { ShowChildWindow(static_cast<ChildWindow>(i)); });
    }
    connect(mnu_About, &QAction::triggered, this, &MDIForm_main::ShowAbout);

    // The next and the previous window in the Window menu's order: keys
    // only, in no menu.
    for (const auto& entry : {std::pair{"key_NextWindow", 1}, {"key_PreviousWindow", -1}}) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(entry.first));
        addAction(action);
        const int step = entry.second; // a lambda captures a variable, not a structured binding
        connect(action, &QAction::triggered, this, [this, step] { ShowNeighbourWindow(step); });
    }
    for (const WindowShortcut& entry : WindowShortcuts)
        if (entry.window == EveryWindow)
            if (auto* action = findChild<QAction*>(QLatin1String(entry.name)))
                action->setShortcut(QKeySequence(QLatin1String(entry.keys)));

    AssignBarMnemonics(menuBar());
    UnderlineMnemonicsWhileAlt(menuBar());
    for (QMenu* menu : {mnu_File, mnu_Reader, mnu_TerminalDisplay, mnu_Log, mnu_Window, mnu_Help})
        AssignEntryMnemonics(menu);
}

void MDIForm_main::ShowNeighbourWindow(int step)
{
    int shown = -1;
    for (int i = 0; i < ChildWindowCount; ++i)
        if (children_[static_cast<std::size_t>(i)].window)
            shown = i;
    for (int tried = 1; tried <= ChildWindowCount; ++tried) {
        const int next =
            ((shown < 0 ? 0 : shown) + step * tried + 2 * ChildWindowCount) % ChildWindowCount;
        if (children_[static_cast<std::size_t>(next)].factory) {
            ShowChildWindow(static_cast<ChildWindow>(next));
            return;
        }
    }
}

void MDIForm_main::Load()
{
    LoadSettings();
    OpenInterface();
    for (int i = 0; i < ChildWindowCount; ++i) {
        if (children_[static_cast<std::size_t>(i)].entry->isChecked()) {
            ShowChildWindow(static_cast<ChildWindow>(i));
            // Its creation sent the first request since the open.
            port_->CheckAnswered();
            break;
        }
    }
}

std::array<QAction*, 6> MDIForm_main::SettingsEntries() const
{
    return {mnu_ShowTerminaWindow, mnu_ShowMifareUltraLightWindow, mnu_ShowAllCards,
            mnu_ShowAccessControl, mnu_Terminal_BlackBackround,    mnu_ASCCI};
}

void MDIForm_main::LoadSettings()
{
    ApplySettings(SettingsFile::ReadFile(SettingsFile::FileName()));
}

void MDIForm_main::LoadSettingsFrom(QIODevice& file)
{
    ApplySettings(SettingsFile::ReadFields(file));
}

void MDIForm_main::ApplySettings(const std::vector<bool>& zeroFields)
{
    const auto entries = SettingsEntries();
    for (std::size_t i = 0; i < zeroFields.size() && i < entries.size(); ++i) {
        const bool checked = !zeroFields[i];
        if (entries[i] == mnu_ASCCI)
            SetDisplayMode(checked);
        else
            entries[i]->setChecked(checked);
    }
    if (zeroFields.size() < entries.size()) {
        mnu_ShowTerminaWindow->setChecked(true);
        SetDisplayMode(true);
    }
}

void MDIForm_main::SaveSettings()
{
    SettingsFile::Marks marks{};
    const auto entries = SettingsEntries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        marks[i] = entries[i]->isChecked();
    // The file has no line for Card Memory; the next start shows the
    // Ultralight window instead.
    if (mnu_ShowCardMemory->isChecked())
        marks[UltraLightWindow] = true;
    SettingsFile::WriteReplacing(SettingsFile::FileName(), SettingsFile::Format(marks));
}

void MDIForm_main::ConnectPort()
{
    connect(port_, &ReaderPort::Opened, this, &MDIForm_main::ShowLinkOpen);
    connect(port_, &ReaderPort::OpenFailed, this, &MDIForm_main::ShowOpenFailure);
    connect(port_, &ReaderPort::Closed, this, &MDIForm_main::ShowLinkClosed);
    connect(port_, &ReaderPort::CloseFailed, this, [this] {
        Panel_Message->setText(tr("Close Reader Port Failed"));
        mnu_OpenReaderInterface->setEnabled(false);
    });
    connect(port_, &ReaderPort::Disconnected, this,
            [this] { Panel_Message->setText(tr("Reader disconnected")); });
    // The panel's "Reader Connected" stays: the port did open.
    connect(port_, &ReaderPort::NoReaderAnswers, this,
            [this] { Bar_Port->ShowFailure(tr("The port opened, but no reader answers"), false); });
}

void MDIForm_main::OpenInterface()
{
    port_->Open();
}

void MDIForm_main::CloseInterface()
{
    port_->Close();
}

void MDIForm_main::ShowOpenFailure(const QString& cause, bool offerSimulatedBoard)
{
    Panel_Message->setText(tr("Open Reader Port Failed"));
    Panel_Message->setToolTip(cause);
    Bar_Port->ShowFailure(cause, offerSimulatedBoard);
    mnu_CloseReaderInterface->setEnabled(false);
}

void MDIForm_main::ShowLinkOpen(const QString& shownPort, bool again)
{
    Panel_Message->clear();
    Panel_Message->setToolTip(QString());
    Bar_Port->hide();
    if (link_.Description())
        Panel_ReaderConnected->setToolTip(shownPort);
    Panel_ReaderConnected->setEnabled(true);
    mnu_OpenReaderInterface->setEnabled(false);
    mnu_CloseReaderInterface->setEnabled(true);
    if (again)
        Panel_Message->setText(tr("Reader connected again"));
}

void MDIForm_main::ShowLinkClosed()
{
    Panel_Message->clear();
    Panel_ReaderConnected->setEnabled(false);
    mnu_OpenReaderInterface->setEnabled(true);
    mnu_CloseReaderInterface->setEnabled(false);
}

int MDIForm_main::ShownControlCode() const
{
    for (const ChildSlot& slot : children_) {
        if (slot.window)
            return slot.controlCode;
    }
    return -1;
}

bool MDIForm_main::WatchingForReplug() const
{
    return port_->WatchingForReplug();
}

void MDIForm_main::NotePort(const QString& note)
{
    if (Panel_Message->text().isEmpty()) {
        Panel_Message->setText(note);
        return;
    }
    const QString tip = Panel_Message->toolTip();
    Panel_Message->setToolTip(tip.isEmpty() ? note : note + QLatin1Char('\n') + tip);
}

void MDIForm_main::SetPortSelection(PortSelection* ports)
{
    port_->SetPortSelection(ports);
}

void MDIForm_main::ChoosePort()
{
    PortSelection* ports = port_->Selection();
    if (!ports)
        return;
    std::vector<PortEntry> entries;
    for (ListedPort& listed : ListSystemPorts())
        entries.push_back(std::move(listed.entry));
    PortDialog dialog(std::move(entries), ports->ChosenPort(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    UsePort(dialog.ChosenPort(), dialog.ChosenPortIsStable());
}

void MDIForm_main::UsePort(const std::string& port, bool stable)
{
    FileFacts facts;
    const int remembered = port_->UsePort(port, stable, &facts);
    // Said once the port is open: a failed open's message comes first.
    if (remembered != FileOk && port_->IsOpen()) {
        Panel_Message->setText(tr("The port chosen could not be remembered"));
        Panel_Message->setToolTip(QString::fromStdString(DescribeFileResult(remembered, facts)));
    }
}

void MDIForm_main::ShowChildWindow(ChildWindow which)
{
    const auto chosen = static_cast<std::size_t>(which);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (i != chosen)
            CloseChildWindow(children_[i]);
    }

    ChildSlot& slot = children_[chosen];
    if (!slot.window && slot.factory) {
        auto* sub = new QMdiSubWindow(nullptr, Qt::FramelessWindowHint);
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        slot.subWindow = sub;
        slot.window = slot.factory(*this, sub); // the window's creation steps run here
        sub->setWidget(slot.window);
        Workspace->addSubWindow(sub, Qt::FramelessWindowHint);
        sub->showMaximized();
        // The keyboard in the new window: its buttons' shortcuts (F5) work
        // only while the focus is inside its sub-window.
        Workspace->setActiveSubWindow(sub);
    }

    mnu_TerminalDisplay->menuAction()->setVisible(slot.terminalMenuVisible);
    mnu_Log->menuAction()->setVisible(slot.logMenuVisible);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i].entry->setChecked(i == chosen);
    AssignShortcuts();
}

void MDIForm_main::AssignShortcuts()
{
    for (const QPointer<QObject>& holder : shortcutHolders_) {
        if (auto* action = qobject_cast<QAction*>(holder.data()))
            action->setShortcut({});
        else if (auto* button = qobject_cast<QAbstractButton*>(holder.data()))
            button->setShortcut({});
    }
    shortcutHolders_.clear();
    QWidget* shown = nullptr;
    int which = -1;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].window) {
            shown = children_[i].window;
            which = static_cast<int>(i);
        }
    }
    if (!shown)
        return;
    const auto find = [&](const QString& name) -> QObject* {
        if (QObject* own = findChild<QAction*>(name, Qt::FindDirectChildrenOnly))
            return own;
        for (QMenu* menu : {mnu_TerminalDisplay, mnu_Log})
            if (QAction* action = menu->findChild<QAction*>(name))
                return action;
        for (const QPointer<QMenu>& menu : offeredMenus_)
            if (QAction* action = menu ? menu->findChild<QAction*>(name) : nullptr)
                return action;
        return shown->findChild<QAbstractButton*>(name);
    };
    for (const WindowShortcut& entry : WindowShortcuts) {
        if (entry.window != which)
            continue;
        QObject* holder = find(QLatin1String(entry.name));
        const QKeySequence keys(QLatin1String(entry.keys));
        if (auto* action = qobject_cast<QAction*>(holder))
            action->setShortcut(keys);
        else if (auto* button = qobject_cast<QAbstractButton*>(holder))
            button->setShortcut(keys);
        else
            continue;
        shortcutHolders_.append(holder);
    }
}

void MDIForm_main::CloseChildWindow(ChildSlot& slot)
{
    if (slot.window)
        slot.window->close(); // its closing steps: timers stop
    delete slot.subWindow.data();
    delete slot.window.data(); // a window the factory did not put into its sub window
    slot.subWindow = nullptr;
    slot.window = nullptr;
}

QWidget* MDIForm_main::ShownChildWindow() const
{
    for (const ChildSlot& slot : children_) {
        if (slot.window)
            return slot.window;
    }
    return nullptr;
}

Form_Terminal* MDIForm_main::Terminal() const
{
    return qobject_cast<Form_Terminal*>(children_[TerminalWindow].window.data());
}

Form_Info* MDIForm_main::About() const
{
    return about_.data();
}

void MDIForm_main::SetDisplayMode(bool ascii)
{
    mnu_ASCCI->setChecked(ascii);
    mnu_HEX->setChecked(!ascii);
}

void MDIForm_main::ToggleBlackBackground()
{
    // The trigger has already inverted the mark.
    if (Form_Terminal* terminal = Terminal())
        terminal->ChangeTextBoxBackroundColor(*terminal->Text_Terminal,
                                              mnu_Terminal_BlackBackround->isChecked() ? -1 : 0);
}

void MDIForm_main::ToggleTerminalLog()
{
    Form_Terminal* terminal = Terminal();
    if (!mnu_TerminalLogToFile->isChecked()) {
        if (terminal)
            terminal->StopLog();
        return;
    }
    mnu_TerminalLogToFile->setChecked(false); // until a file is open
    if (!terminal)
        return;
    const QString path =
        ChooseFileToSave(messages_, this, FileActions::TerminalLogToFile(),
                         NameByTime(QStringLiteral("terminal"), QDateTime::currentDateTime(),
                                    QStringLiteral("log")));
    if (path.isEmpty())
        return;
    if (const int error = terminal->StartLog(path); error != FileOk) {
        Panel_Message->setText(
            tr("Terminal log not started: %1").arg(terminal->DescribeLogResult(error)));
        return;
    }
    mnu_TerminalLogToFile->setChecked(true);
}

void MDIForm_main::SaveLogAs()
{
    if (!logSink_)
        return;
    const QString path = ChooseFileToSave(
        messages_, this, FileActions::SaveLogAs(),
        NameByTime(QStringLiteral("log"), QDateTime::currentDateTime(), QStringLiteral("txt")));
    if (path.isEmpty())
        return;
    QString why;
    if (SaveLogText(path, logSink_->LogText(), why) != FileOk)
        messages_.Inform(this, MessageBoxes::ApplicationTitle(),
                         tr("The log was not saved: %1").arg(why));
}

void MDIForm_main::ShowAbout()
{
    if (!about_) {
        about_ = new Form_Info(this);
        about_->CentreOnOwner();
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

QString MDIForm_main::ClockTimeFormat()
{
    // The system's short time format without its seconds ("HH:mm:ss" gives
    // "HH:mm", "h:mm:ss AP" gives "h:mm AP").
    QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[^hHmaApP ]?s+")));
    return format.trimmed();
}

void MDIForm_main::UpdateClock()
{
    const QLocale locale = QLocale::system();
    const QString date = locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    const QString time = locale.toString(QTime::currentTime(), ClockTimeFormat());
    if (Panel_Date->text() != date)
        Panel_Date->setText(date);
    if (Panel_Time->text() != time)
        Panel_Time->setText(time);
}

void MDIForm_main::closeEvent(QCloseEvent* event)
{
    for (ChildSlot& slot : children_)
        CloseChildWindow(slot);
    SaveSettings();
    if (about_)
        about_->close();
    event->accept();
}

void MDIForm_main::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

bool MDIForm_main::IsLinkOpen() const
{
    return !mnu_OpenReaderInterface->isEnabled();
}

bool MDIForm_main::IsAsciiMode() const
{
    return mnu_ASCCI->isChecked();
}

bool MDIForm_main::IsBlackBackground() const
{
    return mnu_Terminal_BlackBackround->isChecked();
}

void MDIForm_main::ClearSerialDebug()
{
    mnu_LogSerialDebug->setChecked(false);
}

bool MDIForm_main::IsTimestamps() const
{
    return mnu_TerminalTimestamps->isChecked();
}

void MDIForm_main::TerminalLogStopped(const QString& message)
{
    mnu_TerminalLogToFile->setChecked(false);
    if (!message.isEmpty())
        Panel_Message->setText(message);
}

bool MDIForm_main::SerialDebugEnabled() const
{
    return mnu_LogSerialDebug->isChecked();
}

void MDIForm_main::WriteSerialDebug(const QString& text)
{
    if (logSink_)
        logSink_->AppendLog(text);
}

void MDIForm_main::OfferWindowMenu(QMenu* menu)
{
    offeredMenus_.append(menu);
    menuBar()->insertMenu(mnu_Window->menuAction(), menu);
    AssignBarMnemonics(menuBar());
    AssignEntryMnemonics(menu);
}
