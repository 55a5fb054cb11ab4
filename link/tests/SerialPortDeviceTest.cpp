// The serial-port device against a tiny board played on a pseudo-terminal.
#include "link/SerialPortDevice.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "tests/support/PtyBoard.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Answers REQA with an Ultralight ATQA and WUPA with "no card" (status only),
// everything else with status 0.
PtyBoard::Answer TinyBoard()
{
    return [](const ByteBuffer& request) -> ByteBuffer {
        if (request[1] == 0x26)
            return {0xA5, 0x00, 0x02, 0x44, 0x00};
        if (request[1] == 0x52)
            return {0xA5, 0x01, 0x00};
        return {0xA5, 0x00, 0x00};
    };
}

} // namespace

TEST(SerialPortDevice, ExchangesOnAPseudoTerminalWithoutWaitingForTheTimeout)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PtyBoard board(pty, TinyBoard());
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    UsbLink link(device);
    ReaderCommands reader(link);
    ASSERT_EQ(link.OpenLink(), FtOk);

    ByteBuffer atqa(2, 0xEE);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(reader.RequestCard(0x26, atqa), 0);
    const qint64 fullMs = clock.elapsed();
    EXPECT_EQ(atqa, (ByteBuffer{0x44, 0x00}));
    EXPECT_LT(fullMs, 90) << "a full answer must not wait for the read timeout";

    clock.restart();
    EXPECT_EQ(reader.RequestCard(0x52, atqa), 1);
    EXPECT_LT(clock.elapsed(), 90) << "a status-only answer is whole after its header";
    EXPECT_EQ(atqa, (ByteBuffer{0x44, 0x00}));

    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(reader.HaltCard(), 0) << "exchange " << i;

    EXPECT_EQ(link.CloseLink(), FtOk);
    EXPECT_EQ(reader.HaltCard(), LinkError);
    EXPECT_NE(link.CloseLink(), FtOk);
}

TEST(SerialPortDevice, QueueStatusSeesBytesThatArrivedWithoutAnEventLoop)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    UsbLink link(device);
    ASSERT_EQ(link.OpenLink(), FtOk);

    ByteBuffer stream(1500);
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(pty.WriteMaster(stream));

    ByteBuffer got;
    ByteBuffer buf(1001);
    QElapsedTimer clock;
    clock.start();
    while (got.size() < stream.size() && clock.elapsed() < 2000) {
        std::uint32_t n = 0;
        ASSERT_EQ(link.ReadAvailable(buf, n), FtOk);
        ASSERT_LE(n, 1001u);
        got.insert(got.end(), buf.begin(), buf.begin() + n);
        if (n == 0)
            usleep(2000);
    }
    EXPECT_EQ(got, stream);
}

TEST(SerialPortDevice, OpeningAMissingPortFailsAndLeavesTheLinkClosed)
{
    SerialPortDevice device(QStringLiteral("/dev/orvanta-no-such-port"));
    UsbLink link(device);
    EXPECT_NE(link.OpenLink(), FtOk);
    ByteBuffer buf(4);
    std::uint32_t n = 0;
    EXPECT_NE(link.ReadAvailable(buf, n), FtOk);
    EXPECT_NE(link.CloseLink(), FtOk);
}

TEST(SerialPortDevice, ABoardThatGoesAwayTurnsIntoFailuresNotHangs)
{
    auto pty = std::make_unique<PtyPair>();
    ASSERT_TRUE(pty->Ok());
    SerialPortDevice device(QString::fromStdString(pty->SlavePath()));
    UsbLink link(device);
    ReaderCommands reader(link);
    ASSERT_EQ(link.OpenLink(), FtOk);
    pty.reset(); // both ends of the board side gone

    QElapsedTimer clock;
    clock.start();
    const ReaderResult r = reader.HaltCard();
    EXPECT_TRUE(r == LinkError || r == FrameError) << r;
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(link.CloseLink(), FtOk);
}

TEST(SerialPortDevice, OneBoardIsOpenedByOneDeviceWhateverNameLeadsToIt)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.path().toStdString() + "/reader";
    ASSERT_EQ(::symlink(pty.SlavePath().c_str(), link.c_str()), 0);

    SerialPortDevice first(QString::fromStdString(link));
    FtHandle held = 0;
    ASSERT_EQ(first.FT_Open(0, &held), FtOk);
    for (const std::string& name : {pty.SlavePath(), link}) {
        SerialPortDevice second(QString::fromStdString(name));
        FtHandle handle = 0;
        EXPECT_NE(second.FT_Open(0, &handle), FtOk) << name;
        EXPECT_EQ(second.FailureKind(), OpenFailureKind::Busy) << second.OpenFailure();
        EXPECT_NE(second.OpenFailure().find("is busy"), std::string::npos) << second.OpenFailure();
    }
    // Closed, the board is free for the next program.
    ASSERT_EQ(first.FT_Close(held), FtOk);
    SerialPortDevice next(QString::fromStdString(pty.SlavePath()));
    FtHandle handle = 0;
    EXPECT_EQ(next.FT_Open(0, &handle), FtOk) << next.OpenFailure();
    EXPECT_EQ(next.FT_Close(handle), FtOk);
}
