// The terminal's log file end to end: orvanta-reader-sim on a pseudo-terminal
// sends 100 kB holding every byte value, through the serial-port device, to
// the program's main window with "Log to File..." checked; the file holds the
// stream byte for byte, behind what it held before.
#include "link/SerialPortDevice.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int StreamBytes = 100 * 1024;
constexpr int BytesPerSend = 512;

// Every byte value, in a different order in each round of 256.
std::uint8_t StreamByte(int i)
{
    return static_cast<std::uint8_t>((i % 256) * 7 + i / 256);
}

std::string SendCommand(int from, int count)
{
    std::string line = "send";
    char hex[4];
    for (int i = from; i < from + count; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", StreamByte(i));
        line += hex;
    }
    return line;
}

TEST(TerminalLogStreamTest, TheFileHoldsEveryByteTheBoardSent)
{
    OwnWorkingFolder folder; // settings stay in here
    ASSERT_TRUE(folder.Entered());

    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    SerialPortDevice device{QString::fromStdString(board.PtyPath())};
    MainWindowRig rig(device);
    ChildWindowFactories factories;
    factories.terminal = FactoryOf<Form_Terminal>();
    MDIForm_main* window = &rig.Start(std::move(factories));
    ASSERT_NE(window->Terminal(), nullptr);
    ASSERT_FALSE(window->mnu_OpenReaderInterface->isEnabled()); // the link is open
    QTest::qWait(200); // whatever the board answers to the terminal's F0 comes first

    const QString logPath = folder.FilePath(QStringLiteral("terminal.log"));
    const QByteArray before("earlier run\r\n");
    {
        QFile file(logPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    rig.messages.QueueSaveFile(logPath);
    window->mnu_TerminalLogToFile->trigger();
    ASSERT_TRUE(window->mnu_TerminalLogToFile->isChecked());
    window->mnu_HEX->trigger(); // what is shown does not matter to the file

    QByteArray stream;
    for (int i = 0; i < StreamBytes; ++i)
        stream += static_cast<char>(StreamByte(i));
    for (int from = 0; from < StreamBytes; from += BytesPerSend) {
        ASSERT_TRUE(board.Command(SendCommand(from, BytesPerSend))) << from;
        QCoreApplication::processEvents();
    }
    // The line takes about nine seconds for 100 kB; the ticks keep up.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(logPath).size() >= before.size() + StreamBytes, 120000);
    QTest::qWait(300); // nothing more comes
    window->mnu_TerminalLogToFile->trigger();
    EXPECT_FALSE(window->mnu_TerminalLogToFile->isChecked());

    QFile file(logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray logged = file.readAll();
    ASSERT_EQ(logged.size(), before.size() + StreamBytes);
    EXPECT_TRUE(logged.startsWith(before));
    EXPECT_TRUE(logged.mid(before.size()) == stream) << "the logged stream differs";

    rig.Exit();
    EXPECT_EQ(board.Stop(), 0);
}

} // namespace
