#include "shell/Form_Info.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/PortInfoBar.h"
#include "shell/tests/TestChildWindow.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace {

// A menu caption without its mnemonic mark (none of these captions holds an
// '&' of its own).
QString WithoutMnemonic(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

const QByteArray DefaultFile = " 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n";

// The main window over the scripted device, in a working directory of its own.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Entered()); }
    void TearDown() override { window.reset(); }

    ChildWindowFactories Factories() { return TestChildWindows(journal); }
    MDIForm_main& Create() { return rig.Create(Factories()); }
    MDIForm_main& Start() { return rig.Start(Factories()); }
    // Closes the window as "Exit" does and ends the program's window.
    void Exit() { rig.Exit(); }

    static void WriteSettings(const QByteArray& bytes)
    {
        QFile file(QStringLiteral("Orvanta.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ReadSettings()
    {
        QFile file(QStringLiteral("Orvanta.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : device.Calls())
            n += c.name == call;
        return n;
    }
    bool Sent(const ByteBuffer& frame) const
    {
        for (const ByteBuffer& w : device.Writes()) {
            if (w == frame)
                return true;
        }
        return false;
    }

    OwnWorkingFolder folder;
    ScriptedDevice device;
    ChildJournal journal;
    MainWindowRig rig{device};
    UsbLink& link = rig.link;
    ReaderCommands& reader = rig.reader;
    ScriptedMessageBoxes& messages = rig.messages;
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(MainWindowTest, MenuTreeAsGiven)
{
    MDIForm_main& w = Create();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta"));
    struct Entry {
        const char* name;
        const char* caption; // nullptr: a separator
        bool checkable;
        bool checked;
    };
    struct Menu {
        QMenu* menu;
        const char* name;
        const char* caption;
        std::vector<Entry> entries;
    };
    const std::vector<Menu> tree = {
        {w.mnu_File, "mnu_File", "File", {{"mnu_Exit", "Exit", false, false}}},
        {w.mnu_Reader,
         "mnu_Reader",
         "MF RC522 Reader",
         {{"mnu_OpenReaderInterface", "Open Interface", false, false},
          {"mnu_CloseReaderInterface", "Close Interface", false, false},
          {"mnu_ReaderSeperator", nullptr, false, false},
          {"mnu_ChoosePort", "Choose Port...", false, false}}},
        {w.mnu_TerminalDisplay,
         "mnu_TerminalDisplay",
         "Terminal",
         {{"mnu_Terminal_BlackBackround", "Black Background", true, false},
          {"mnu_Seperator3", nullptr, false, false},
          {"mnu_ASCCI", "ASCII", true, false},
          {"mnu_HEX", "HEX", true, false},
          {"mnu_DisplaySeperator", nullptr, false, false},
          {"mnu_TerminaDisplayClear", "Clear", false, false},
          {"mnu_TerminalLogToFile", "Log to File...", true, false},
          {"mnu_TerminalTimestamps", "Timestamps", true, false}}},
        {w.mnu_Log,
         "mnu_Log",
         "Log",
         {{"mnu_LogSerialDebug", "Serial Communication Debug", true, false},
          {"mnu_Seperator2", nullptr, false, false},
          {"mnu_LogClear", "Clear", false, false},
          {"mnu_LogSaveAs", "Save Log As...", false, false}}},
        {w.mnu_Window,
         "mnu_Window",
         "Window",
         {{"mnu_ShowTerminaWindow", "Terminal", true, true},
          {"mnu_ShowMifareUltraLightWindow", "Mifare UltraLight", true, false},
          {"mnu_ShowAllCards", "Show All Cards", true, false},
          {"mnu_ShowAccessControl", "Access Control", true, false},
          {"mnu_ShowCardMemory", "Card Memory", true, false}}},
        {w.mnu_Help, "mnu_Help", "Help", {{"mnu_About", "About", false, false}}},
    };

    const QList<QAction*> bar = w.menuBar()->actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(tree.size()));
    for (std::size_t m = 0; m < tree.size(); ++m) {
        const Menu& menu = tree[m];
        SCOPED_TRACE(menu.name);
        EXPECT_EQ(bar[static_cast<qsizetype>(m)], menu.menu->menuAction());
        EXPECT_EQ(menu.menu->objectName(), QLatin1String(menu.name));
        // The caption as shown and read out: the mnemonic's '&' aside.
        EXPECT_EQ(WithoutMnemonic(menu.menu->title()), QLatin1String(menu.caption));
        EXPECT_FALSE(QKeySequence::mnemonic(menu.menu->title()).isEmpty());
        EXPECT_TRUE(menu.menu->menuAction()->isVisible());
        const QList<QAction*> actions = menu.menu->actions();
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(menu.entries.size()));
        for (std::size_t i = 0; i < menu.entries.size(); ++i) {
            const Entry& e = menu.entries[i];
            const QAction* a = actions[static_cast<qsizetype>(i)];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(a->objectName(), QLatin1String(e.name));
            EXPECT_EQ(w.findChild<QAction*>(QLatin1String(e.name)), a);
            EXPECT_EQ(a->isSeparator(), e.caption == nullptr);
            if (e.caption) {
                EXPECT_EQ(WithoutMnemonic(a->text()), QLatin1String(e.caption));
                EXPECT_FALSE(QKeySequence::mnemonic(a->text()).isEmpty());
            }
            EXPECT_EQ(a->isCheckable(), e.checkable);
            EXPECT_EQ(a->isChecked(), e.checked);
            EXPECT_TRUE(a->isEnabled());
            EXPECT_TRUE(a->isVisible());
        }
    }
}

TEST_F(MainWindowTest, StatusBarPanels)
{
    MDIForm_main& w = Start();
    const int inch = w.logicalDpiX();
    for (QLabel* panel : {w.Panel_Message, w.Panel_ReaderConnected, w.Panel_Date, w.Panel_Time}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_GE(panel->minimumWidth(), inch);
        EXPECT_EQ(panel->frameShadow(), QFrame::Sunken);
    }
    EXPECT_EQ(w.Panel_ReaderConnected->text(), QStringLiteral("  Reader Connected  "));
    EXPECT_EQ(w.Panel_Date->text(),
              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    const QString format = MDIForm_main::ClockTimeFormat();
    EXPECT_FALSE(format.contains(QLatin1Char('s'))) << format.toStdString();
    EXPECT_TRUE(format.contains(QLatin1Char('m'))) << format.toStdString();
    const QString before = QLocale::system().toString(QTime::currentTime().addSecs(-60), format);
    const QString now = QLocale::system().toString(QTime::currentTime(), format);
    EXPECT_TRUE(w.Panel_Time->text() == now || w.Panel_Time->text() == before)
        << w.Panel_Time->text().toStdString();
    EXPECT_EQ(w.Panel_Date->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// An inch wide as designed; in a larger font as wide as the date needs, so
// "30 Dec 2026" is not cut to "30 Dec 202...".
TEST_F(MainWindowTest, DateAndTimePanelsGrowWithALargerFont)
{
    MDIForm_main& w = Start();
    w.resize(1024, 720);
    w.show();
    const int inch = w.logicalDpiX();
    w.statusBar()->layout()->activate();
    EXPECT_EQ(w.Panel_Date->width(), inch);
    EXPECT_EQ(w.Panel_Time->width(), inch);

    QFont large = w.font();
    large.setPointSize(28);
    w.setFont(large);
    w.Panel_Date->setText(QStringLiteral("30 Dec 2026"));
    w.statusBar()->layout()->activate();
    for (QLabel* panel : {w.Panel_Date, w.Panel_Time}) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_GE(panel->contentsRect().width(),
                  panel->fontMetrics().horizontalAdvance(panel->text()));
        EXPECT_GE(panel->width(), inch);
    }
}

struct StartCase {
    const char* name;
    std::optional<QByteArray> file;
    // Marks after LoadSettings: Terminal, UltraLight, ShowCards, AccessControl, Black, ASCII.
    std::array<bool, 6> loaded;
    // The window start-up shows, or nullopt for none.
    std::optional<MDIForm_main::ChildWindow> shown;
};

class StartUpTest : public MainWindowTest, public ::testing::WithParamInterface<StartCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const StartCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(StartUpTest, MarksAndShownWindowFollowTheFile)
{
    const StartCase& c = GetParam();
    if (c.file)
        WriteSettings(*c.file);

    MDIForm_main& loaded = Create();
    loaded.LoadSettings();
    const std::array<QAction*, 6> marks = {loaded.mnu_ShowTerminaWindow,
                                           loaded.mnu_ShowMifareUltraLightWindow,
                                           loaded.mnu_ShowAllCards,
                                           loaded.mnu_ShowAccessControl,
                                           loaded.mnu_Terminal_BlackBackround,
                                           loaded.mnu_ASCCI};
    for (std::size_t i = 0; i < marks.size(); ++i)
        EXPECT_EQ(marks[i]->isChecked(), c.loaded[i]) << marks[i]->objectName().toStdString();
    EXPECT_NE(loaded.mnu_HEX->isChecked(), loaded.mnu_ASCCI->isChecked());

    MDIForm_main& w = Start();
    const std::array<QAction*, 4> entries = {w.mnu_ShowTerminaWindow,
                                             w.mnu_ShowMifareUltraLightWindow, w.mnu_ShowAllCards,
                                             w.mnu_ShowAccessControl};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(entries[static_cast<std::size_t>(i)]->isChecked(), c.shown && *c.shown == i)
            << "Window entry " << i;
    EXPECT_EQ(w.ShownChildWindow() != nullptr, c.shown.has_value());
    EXPECT_EQ(w.Terminal() != nullptr, c.shown == MDIForm_main::TerminalWindow);
    if (!c.shown) {
        EXPECT_TRUE(w.mnu_TerminalDisplay->menuAction()->isVisible());
        EXPECT_TRUE(w.mnu_Log->menuAction()->isVisible());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta"));
    }
}

using CW = MDIForm_main::ChildWindow;
INSTANTIATE_TEST_SUITE_P(
    SettingsFile, StartUpTest,
    ::testing::Values(
        StartCase{"NoFile", std::nullopt, {1, 0, 0, 0, 0, 1}, CW::TerminalWindow},
        StartCase{"EmptyFile", QByteArray(), {1, 0, 0, 0, 0, 1}, CW::TerminalWindow},
        StartCase{"DefaultFile", DefaultFile, {1, 0, 0, 0, 0, 1}, CW::TerminalWindow},
        StartCase{"UltraLight",
                  " 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n",
                  {0, 1, 0, 0, 0, 1},
                  CW::UltraLightWindow},
        StartCase{"ThreeLines", " 0 \r\n 1 \r\n 0 \r\n", {1, 1, 0, 0, 0, 1}, CW::TerminalWindow},
        StartCase{"CommaLine", " 0, 0, 1, 0, 1, 0\r\n", {0, 0, 1, 0, 1, 0}, CW::ShowCardsWindow},
        StartCase{"OnlyZeroClears",
                  " 0 \r\n 2 \r\n0x\r\n -1 \r\n abc \r\n00\r\n",
                  {0, 1, 1, 1, 1, 1},
                  CW::UltraLightWindow},
        StartCase{"HexMode",
                  " 0 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 0 \r\n",
                  {0, 0, 0, 1, 0, 0},
                  CW::AccessControlWindow},
        StartCase{"SeveralWindowsChecked", "1,1,1,1,0,1", {1, 1, 1, 1, 0, 1}, CW::TerminalWindow},
        StartCase{"NoWindowChecked", "0,0,0,0,1,1\r\n", {0, 0, 0, 0, 1, 1}, std::nullopt},
        StartCase{
            "LfLineEndsAndTabs", "\t0\n0 \n 1\t\n0\n1\n0", {0, 0, 1, 0, 1, 0}, CW::ShowCardsWindow},
        StartCase{"FiveLinesKeepBlack",
                  " 0 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n",
                  {1, 0, 1, 0, 1, 1},
                  CW::TerminalWindow},
        StartCase{
            "Garbage", QByteArray("\x01\xff\x00zz", 5), {1, 0, 0, 0, 0, 1}, CW::TerminalWindow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, StartWithoutReader)
{
    device.SetAttached(false);
    MDIForm_main& w = Start();
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"));
    EXPECT_FALSE(w.Panel_ReaderConnected->isEnabled());
    EXPECT_TRUE(w.mnu_OpenReaderInterface->isEnabled());
    EXPECT_FALSE(w.mnu_CloseReaderInterface->isEnabled());
    EXPECT_FALSE(w.IsLinkOpen());
    ASSERT_NE(w.Terminal(), nullptr);
    EXPECT_EQ(Count("FT_Write"), 0); // no control code, not even attempted
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - Terminal"));
}

TEST_F(MainWindowTest, StartWithReaderSendsTheTerminalCode)
{
    MDIForm_main& w = Start();
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());
    ASSERT_EQ(device.Writes().size(), 1u);
    EXPECT_EQ(device.Writes()[0], (ByteBuffer{0xA5, 0xF0, 0x00}));
    // Open runs before the window is created.
    const auto names = device.CallNames();
    EXPECT_EQ(names.front(), "FT_Open");
}

TEST_F(MainWindowTest, OpenAfterAttachingThenClose)
{
    device.SetAttached(false);
    MDIForm_main& w = Start();
    device.SetAttached(true);
    device.ClearRecords();
    device.QueueAnswer({0xA5, 0x00, 0x00});

    w.mnu_OpenReaderInterface->trigger();
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());
    EXPECT_FALSE(w.mnu_OpenReaderInterface->isEnabled());
    EXPECT_TRUE(w.mnu_CloseReaderInterface->isEnabled());
    // The board is asked whether it is there: the code the terminal sends.
    ASSERT_EQ(device.Writes().size(), 1u);
    EXPECT_EQ(device.Writes()[0], (ByteBuffer{0xA5, 0xF0, 0x00}));
    EXPECT_TRUE(w.Bar_Port->isHidden()) << "the board answered";

    w.mnu_CloseReaderInterface->trigger();
    EXPECT_EQ(Count("FT_Close"), 1);
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_FALSE(w.Panel_ReaderConnected->isEnabled());
    EXPECT_TRUE(w.mnu_OpenReaderInterface->isEnabled());
    EXPECT_FALSE(w.mnu_CloseReaderInterface->isEnabled());
}

TEST_F(MainWindowTest, APortThatFailsItsSetUpIsClosedAndTheNextOpenWorks)
{
    for (const char* step :
         {"FT_SetBaudRate", "FT_SetDataCharacteristics", "FT_SetUSBParameters"}) {
        window.reset();
        device.ClearRecords();
        device.FailCall(step, FtIoError);
        MDIForm_main& w = Start();
        EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed")) << step;
        EXPECT_FALSE(device.IsOpen()) << step << ": the opened port is closed again";
        EXPECT_TRUE(w.mnu_OpenReaderInterface->isEnabled()) << step;
        EXPECT_FALSE(w.mnu_CloseReaderInterface->isEnabled()) << step;
        EXPECT_EQ(Count("FT_Write"), 0) << step << ": the terminal sent nothing";

        w.mnu_OpenReaderInterface->trigger();
        EXPECT_TRUE(w.IsLinkOpen()) << step;
        EXPECT_TRUE(w.Panel_Message->text().isEmpty()) << step;
        EXPECT_TRUE(w.Panel_Message->toolTip().isEmpty()) << step;
        EXPECT_TRUE(w.mnu_CloseReaderInterface->isEnabled()) << step;
        w.mnu_CloseReaderInterface->trigger();
    }
}

TEST_F(MainWindowTest, TheStatusPanelsNameThePortAndWhyItDidNotOpen)
{
    struct FakePort final : PortDescription {
        std::string OpenedPort() const override { return opened; }
        std::string OpenFailure() const override { return failure; }
        bool HungUp() override { return false; }
        std::string opened, failure;
    } port;
    link.SetPortDescription(&port);

    device.SetAttached(false);
    port.failure = "/dev/ttyUSB0 is gone: the reader was unplugged.";
    MDIForm_main& w = Start();
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"));
    EXPECT_EQ(w.Panel_Message->toolTip(), QString::fromStdString(port.failure));

    device.SetAttached(true);
    port.failure.clear();
    port.opened = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A1-if00-port0";
    w.mnu_OpenReaderInterface->trigger();
    EXPECT_TRUE(w.Panel_Message->toolTip().isEmpty());
    EXPECT_EQ(w.Panel_ReaderConnected->toolTip(), QString::fromStdString(port.opened));
    w.mnu_CloseReaderInterface->trigger();

    device.FailCall("FT_SetBaudRate", FtInvalidBaudRate);
    w.mnu_OpenReaderInterface->trigger();
    EXPECT_EQ(w.Panel_Message->toolTip(),
              QString::fromStdString(port.opened)
                  + " opened, but setting up its line failed (status 7).");
    link.SetPortDescription(nullptr);
}

TEST_F(MainWindowTest, FailedCloseKeepsCloseAvailable)
{
    MDIForm_main& w = Start();
    device.FailCall("FT_Close", FtIoError);
    w.mnu_CloseReaderInterface->trigger();
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Close Reader Port Failed"));
    EXPECT_FALSE(w.mnu_OpenReaderInterface->isEnabled());
    EXPECT_TRUE(w.mnu_CloseReaderInterface->isEnabled());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());

    w.mnu_CloseReaderInterface->trigger();
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_TRUE(w.mnu_OpenReaderInterface->isEnabled());
}

TEST_F(MainWindowTest, SwitchingDestroysAndRecreates)
{
    MDIForm_main& w = Start();
    QPointer<Form_Terminal> first = w.Terminal();
    ASSERT_TRUE(first);
    device.PushUnsolicited({0x41, 0x42});
    first->Timer_Terminal_Timer();
    ASSERT_EQ(first->Text_Terminal->toPlainText(), QStringLiteral("AB"));

    w.mnu_ShowAllCards->trigger();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - Show Cards"));
    EXPECT_FALSE(w.mnu_TerminalDisplay->menuAction()->isVisible());
    EXPECT_FALSE(w.mnu_Log->menuAction()->isVisible());
    EXPECT_TRUE(w.mnu_ShowAllCards->isChecked());
    EXPECT_FALSE(w.mnu_ShowTerminaWindow->isChecked());
    EXPECT_EQ(journal.created, 1);

    w.mnu_ShowMifareUltraLightWindow->trigger();
    EXPECT_EQ(journal.closed, 1);
    EXPECT_EQ(journal.created, 2);
    EXPECT_FALSE(w.mnu_TerminalDisplay->menuAction()->isVisible());
    EXPECT_TRUE(w.mnu_Log->menuAction()->isVisible());
    EXPECT_TRUE(Sent({0xA5, 0xF1, 0x00}));

    w.mnu_ShowTerminaWindow->trigger();
    EXPECT_EQ(journal.closed, 2);
    ASSERT_NE(w.Terminal(), nullptr);
    EXPECT_TRUE(w.Terminal()->Text_Terminal->toPlainText().isEmpty());
    EXPECT_TRUE(w.mnu_TerminalDisplay->menuAction()->isVisible());
    EXPECT_FALSE(w.mnu_Log->menuAction()->isVisible());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - Terminal"));

    // Choosing the window already shown changes nothing.
    QWidget* shown = w.ShownChildWindow();
    w.mnu_ShowTerminaWindow->trigger();
    EXPECT_EQ(w.ShownChildWindow(), shown);
    EXPECT_TRUE(w.mnu_ShowTerminaWindow->isChecked());
}

TEST_F(MainWindowTest, ChildWindowIsMaximisedWithoutFrame)
{
    MDIForm_main& w = Start();
    w.resize(900, 700);
    w.show();
    QWidget* child = w.ShownChildWindow();
    ASSERT_NE(child, nullptr);
    QWidget* sub = child->parentWidget();
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(sub->isMaximized());
    EXPECT_TRUE(sub->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(sub->size(), w.Workspace->viewport()->size());
}

TEST_F(MainWindowTest, AsciiAndHexMarks)
{
    MDIForm_main& w = Start();
    w.mnu_ASCCI->trigger();
    EXPECT_TRUE(w.mnu_ASCCI->isChecked());
    EXPECT_FALSE(w.mnu_HEX->isChecked());
    w.mnu_HEX->trigger();
    EXPECT_FALSE(w.mnu_ASCCI->isChecked());
    EXPECT_TRUE(w.mnu_HEX->isChecked());
    w.mnu_HEX->trigger();
    EXPECT_FALSE(w.mnu_ASCCI->isChecked());
    EXPECT_TRUE(w.mnu_HEX->isChecked());
    EXPECT_FALSE(w.IsAsciiMode());

    device.PushUnsolicited({0x41});
    w.Terminal()->Timer_Terminal_Timer();
    EXPECT_EQ(w.Terminal()->Text_Terminal->toPlainText(), QStringLiteral("41 \n"));
}

TEST_F(MainWindowTest, BlackBackgroundTwice)
{
    MDIForm_main& w = Start();
    const auto colours = [&w] {
        const QPalette p = w.Terminal()->Text_Terminal->palette();
        return std::make_pair(p.color(QPalette::Base), p.color(QPalette::Text));
    };
    w.mnu_Terminal_BlackBackround->trigger();
    EXPECT_TRUE(w.mnu_Terminal_BlackBackround->isChecked());
    EXPECT_EQ(colours(), std::make_pair(QColor(0, 0, 0), QColor(255, 255, 0)));
    w.mnu_Terminal_BlackBackround->trigger();
    EXPECT_FALSE(w.mnu_Terminal_BlackBackround->isChecked());
    EXPECT_EQ(colours(), std::make_pair(QColor(255, 255, 255), QColor(0, 0, 0)));
}

TEST_F(MainWindowTest, TerminalClearEmptiesTheText)
{
    MDIForm_main& w = Start();
    device.PushUnsolicited({0x41, 0x42});
    w.Terminal()->Timer_Terminal_Timer();
    w.mnu_TerminaDisplayClear->trigger();
    EXPECT_TRUE(w.Terminal()->Text_Terminal->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, TerminalMenuWithoutATerminalDoesNothing)
{
    WriteSettings("0,0,0,0,0,1");
    MDIForm_main& w = Start();
    ASSERT_EQ(w.ShownChildWindow(), nullptr);
    w.mnu_TerminaDisplayClear->trigger();
    w.mnu_Terminal_BlackBackround->trigger();
    w.mnu_LogClear->trigger();
    EXPECT_TRUE(w.mnu_Terminal_BlackBackround->isChecked());
    EXPECT_EQ(w.ShownChildWindow(), nullptr);
}

TEST_F(MainWindowTest, SerialDebugGoesToTheRegisteredLog)
{
    MDIForm_main& w = Start();
    w.mnu_LogSerialDebug->trigger(); // no log registered yet: the text is dropped
    EXPECT_TRUE(w.SerialDebugEnabled());
    device.QueueAnswer({0xA5, 0x00, 0x00});
    EXPECT_EQ(reader.ResetRf(), 0);

    w.mnu_ShowMifareUltraLightWindow->trigger();
    auto* ultraLight = dynamic_cast<TestChildWindow*>(w.ShownChildWindow());
    ASSERT_NE(ultraLight, nullptr);
    EXPECT_TRUE(w.SerialDebugEnabled()); // still set: only closing the window clears it
    device.QueueAnswer({0xA5, 0x00, 0x00});
    EXPECT_EQ(reader.ResetRf(), 0);
    EXPECT_EQ(ultraLight->log,
              QStringLiteral(" (Serial Debug Snd[ 3]:A5 20 00  Rcv[ 3]: A5 00 00 ) "));

    w.mnu_LogClear->trigger();
    EXPECT_TRUE(ultraLight->log.isEmpty());

    w.mnu_LogSerialDebug->trigger();
    EXPECT_FALSE(w.SerialDebugEnabled());
    device.QueueAnswer({0xA5, 0x00, 0x00});
    EXPECT_EQ(reader.ResetRf(), 0);
    EXPECT_TRUE(ultraLight->log.isEmpty());

    w.mnu_LogSerialDebug->trigger();
    w.mnu_ShowAllCards->trigger(); // the Ultralight window's closing clears the mark
    EXPECT_FALSE(w.mnu_LogSerialDebug->isChecked());
}

TEST_F(MainWindowTest, AboutTwiceIsOneWindow)
{
    MDIForm_main& w = Start();
    w.resize(900, 700);
    w.move(40, 30);
    w.show();
    w.mnu_About->trigger();
    QPointer<Form_Info> about = w.About();
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Orvanta"));
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    const Qt::WindowFlags flags = about->windowFlags();
    EXPECT_FALSE(flags
                 & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                    | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_LE((about->frameGeometry().center() - w.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(about->Label3->text(), QStringLiteral("Orvanta"));
    EXPECT_TRUE(about->Label3->font().bold());
    EXPECT_DOUBLE_EQ(about->Label3->font().pointSizeF(), 9.75);
    EXPECT_EQ(about->Label2->text(), QStringLiteral("Version 2.0"));
    EXPECT_EQ(about->Command_OK->text(), QStringLiteral("OK"));
    EXPECT_FALSE(about->Picture1->pixmap().isNull());
    EXPECT_EQ(about->Picture1->width(), about->width());
    EXPECT_FALSE(w.windowIcon().isNull());

    w.mnu_About->trigger();
    EXPECT_EQ(w.About(), about.data());
    EXPECT_EQ(w.findChildren<Form_Info*>().size(), 1);

    QTest::mouseClick(about->Command_OK, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - Terminal")); // no state changed
}

TEST_F(MainWindowTest, ExitWithUltraLightStartsItNextTime)
{
    Start().mnu_ShowMifareUltraLightWindow->trigger();
    const int closedBefore = journal.closed;
    Exit();
    EXPECT_EQ(journal.closed, closedBefore + 1);
    EXPECT_EQ(ReadSettings(), QByteArray(" 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n"));

    MDIForm_main& next = Start();
    EXPECT_TRUE(next.mnu_ShowMifareUltraLightWindow->isChecked());
    EXPECT_EQ(next.windowTitle(), QStringLiteral("Orvanta - Mifare Ultra Light"));
}

TEST_F(MainWindowTest, CardMemoryShowsTheLogMenuAndIsStoredAsUltraLight)
{
    MDIForm_main& w = Start();
    w.mnu_ShowCardMemory->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Orvanta - Card Memory"));
    EXPECT_TRUE(w.mnu_ShowCardMemory->isChecked());
    EXPECT_FALSE(w.mnu_ShowMifareUltraLightWindow->isChecked());
    EXPECT_TRUE(w.mnu_Log->menuAction()->isVisible());
    EXPECT_FALSE(w.mnu_TerminalDisplay->menuAction()->isVisible());
    Exit();
    // Six lines, 30 bytes: the file has no field of its own for this window.
    EXPECT_EQ(ReadSettings(), QByteArray(" 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n"));

    MDIForm_main& next = Start();
    EXPECT_TRUE(next.mnu_ShowMifareUltraLightWindow->isChecked());
    EXPECT_FALSE(next.mnu_ShowCardMemory->isChecked());
    EXPECT_EQ(next.windowTitle(), QStringLiteral("Orvanta - Mifare Ultra Light"));
}

TEST_F(MainWindowTest, ExitWithShowCardsAndBlackHexSavesThoseMarks)
{
    MDIForm_main& w = Start();
    w.mnu_Terminal_BlackBackround->trigger();
    w.mnu_HEX->trigger();
    w.mnu_LogSerialDebug->trigger(); // not saved
    w.mnu_ShowAllCards->trigger();
    Exit();
    EXPECT_EQ(ReadSettings(), QByteArray(" 0 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n"));
}

TEST_F(MainWindowTest, ProgramWrittenFileIsRewrittenUnchanged)
{
    for (const QByteArray& file :
         {DefaultFile, QByteArray(" 0 \r\n 0 \r\n 0 \r\n 1 \r\n 1 \r\n 0 \r\n")}) {
        WriteSettings(file);
        Start();
        Exit();
        EXPECT_EQ(ReadSettings(), file);
        EXPECT_EQ(ReadSettings().size(), 30);
    }
    // Only the settings file is left in the directory: no temporary file.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Orvanta.ini")});
}

TEST_F(MainWindowTest, CloseLinkRunsOnceMoreAsTheProgramEnds)
{
    MDIForm_main& w = Start();
    w.mnu_Exit->trigger();
    EXPECT_EQ(Count("FT_Close"), 0); // closing the window saves; the link is still open
    EXPECT_TRUE(device.IsOpen());
    window.reset();
    EXPECT_EQ(Count("FT_Close"), 1);
    EXPECT_FALSE(device.IsOpen());
}

TEST_F(MainWindowTest, CloseLinkRunsAtTheEndAlsoWhenClosed)
{
    device.SetAttached(false);
    Start();
    Exit();
    EXPECT_EQ(Count("FT_Close"), 1);
}

TEST_F(MainWindowTest, DestroyingWithAChildClosesItFirst)
{
    Start().mnu_ShowMifareUltraLightWindow->trigger();
    window.reset();
    EXPECT_EQ(journal.closed, journal.created);
}

} // namespace
