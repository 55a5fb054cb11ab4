// The cable pulled while the reader streams to the terminal: the program's
// main window over the serial-port device and orvanta-reader-sim on a
// pseudo-terminal. The board is killed mid-stream; the terminal's ticks then
// fail quietly and quickly, the window stays responsive, "Close Interface"
// works, and after a new board has been plugged in "Open Interface" finds it
// and the stream goes on in the same window.
//
// Reconnecting: the port is a fixed name (ORVANTA_PORT), and every "Open
// Interface" opens whatever that name leads to then. A new simulator comes up
// on a new pseudo-terminal, so the name given to the program is a symbolic
// link that is pointed at the new one, as a udev rule does for a board that
// comes back under another /dev/ttyUSB number.
#include "link/SerialPortDevice.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "sim/SimConsole.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int StreamRate = 11520; // bytes a second: the line at full speed

// The stream's test pattern as the terminal shows it in ASCII mode (plain
// text: each CR LF one line break, a CR cut off at the end one break too).
QString ShownPattern(std::uint64_t count)
{
    QString text;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint8_t b = sim::StreamPatternByte(i);
        if (b == '\n')
            continue; // the LF of a CR LF: one break for the pair
        text += b == '\r' ? QChar(u'\n') : QChar(static_cast<char16_t>(b));
    }
    return text;
}

class TerminalCablePulledTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Entered()); } // settings stay in here
    void TearDown() override { window.reset(); }

    // The port name the program is given, pointed at a board's pty.
    void PlugIn(const ReaderSimProcess& board)
    {
        QFile::remove(portName);
        ASSERT_TRUE(QFile::link(QString::fromStdString(board.PtyPath()), portName));
    }
    QString Shown() const { return window->Terminal()->Text_Terminal->toPlainText(); }
    bool LinkOpen() const { return !window->mnu_OpenReaderInterface->isEnabled(); }

    OwnWorkingFolder folder;
    const QString portName =
        folder.FilePath(QStringLiteral("reader-%1").arg(QCoreApplication::applicationPid()));
    SerialPortDevice device{portName};
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(TerminalCablePulledTest, StreamEndsQuietlyAndANewBoardTakesOver)
{
    const QString pattern = ShownPattern(200'000);

    ReaderSimProcess first;
    ASSERT_TRUE(first.Start());
    PlugIn(first);
    ChildWindowFactories factories;
    factories.terminal = FactoryOf<Form_Terminal>();
    rig.Start(std::move(factories));
    window->show();
    ASSERT_TRUE(LinkOpen());
    ASSERT_NE(window->Terminal(), nullptr);
    int ticks = 0;
    QObject::connect(window->Terminal()->Timer_Terminal, &QTimer::timeout, [&] { ++ticks; });

    // The board streams; the cable goes in the middle of it.
    ASSERT_TRUE(first.Command("stream " + std::to_string(StreamRate) + " 30"));
    QTRY_VERIFY_WITH_TIMEOUT(Shown().size() > 3000, 5000);
    first.Kill();

    // Ticks go on, each returning at once; nothing more arrives and nothing
    // is shown twice or out of order.
    QTest::qWait(200);
    const QString beforePull = Shown();
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer tick;
        tick.start();
        window->Terminal()->Timer_Terminal_Timer();
        EXPECT_LT(tick.elapsed(), 500) << "tick " << i;
    }
    const int ticksBefore = ticks;
    QElapsedTimer wait;
    wait.start();
    bool fired = false;
    QTimer::singleShot(100, [&] { fired = true; });
    QTest::qWait(500);
    EXPECT_TRUE(fired);
    EXPECT_LT(wait.elapsed(), 2000); // the event loop was never held up
    EXPECT_GE(ticks - ticksBefore, 3);
    EXPECT_EQ(Shown(), beforePull);
    EXPECT_TRUE(pattern.startsWith(beforePull));
    EXPECT_TRUE(rig.messages.ShownBoxes().empty());
    EXPECT_TRUE(LinkOpen()); // nothing closes the link behind the user's back
    ByteBuffer buffer(16);
    std::uint32_t received = 99;
    EXPECT_NE(rig.link.ReadAvailable(buffer, received), FtOk); // the failure the ticks ignore
    EXPECT_EQ(received, 0u);

    // "Close Interface" works on the dead port.
    window->mnu_CloseReaderInterface->trigger();
    EXPECT_FALSE(LinkOpen());
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());
    EXPECT_FALSE(window->Panel_ReaderConnected->isEnabled());
    window->Terminal()->Timer_Terminal_Timer(); // a closed link: silent

    // A new board under the same port name; "Open Interface" finds it.
    ReaderSimProcess second;
    ASSERT_TRUE(second.Start());
    PlugIn(second);
    window->mnu_OpenReaderInterface->trigger();
    ASSERT_TRUE(LinkOpen());
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());
    EXPECT_TRUE(window->Panel_ReaderConnected->isEnabled());

    // The same terminal window shows the new board's stream behind the old.
    ASSERT_TRUE(second.Command("stream " + std::to_string(StreamRate) + " 1"));
    QTRY_VERIFY_WITH_TIMEOUT(Shown().size() > beforePull.size() + 2000, 5000);
    const QString after = Shown();
    ASSERT_TRUE(after.startsWith(beforePull));
    EXPECT_TRUE(pattern.startsWith(after.mid(beforePull.size())));

    rig.Exit();
    EXPECT_EQ(second.Stop(), 0);
}

} // namespace
