// The serial-port device on a tty, seen from the other side of a
// pseudo-terminal: the line settings as termios(3) spells them, reads that
// time out, the bounded read buffer, a hang-up, and names that are no tty.
#include "link/SerialPortDevice.h"
#include "link/TtyPort.h"
#include "tests/support/PtyPair.h"

#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// A device open on a fresh pseudo-terminal.
struct OpenPty {
    OpenPty() : device(QString::fromStdString(pty.SlavePath()))
    {
        opened = pty.Ok() && device.FT_Open(0, &handle) == FtOk;
    }
    ~OpenPty()
    {
        if (opened)
            device.FT_Close(handle);
    }
    termios Line() const
    {
        termios t{};
        tcgetattr(pty.MasterFd(), &t);
        return t;
    }

    PtyPair pty;
    SerialPortDevice device;
    FtHandle handle = 0;
    bool opened = false;
};

} // namespace

// The library's values (word length 5-8; stop bits 0 = 1, 2 = 2; parity 0-4 =
// none, odd, even, mark, space) as the c_cflag bits termios(3) names for
// them; mark and space are the fixed parity bit CMSPAR gives, with PARODD for
// mark.
struct FrameCase {
    std::uint8_t wordLength, stopBits, parity;
    tcflag_t bits;
};
constexpr FrameCase Frames[] = {
    {8, 0, 0, CS8},
    {7, 0, 1, CS7 | PARENB | PARODD},
    {7, 0, 2, CS7 | PARENB},
    {8, 0, 3, CS8 | PARENB | PARODD | CMSPAR},
    {8, 0, 4, CS8 | PARENB | CMSPAR},
    {5, 2, 0, CS5 | CSTOPB},
    {6, 2, 2, CS6 | CSTOPB | PARENB},
    {8, 2, 1, CS8 | CSTOPB | PARENB | PARODD},
};

std::string FrameName(const FrameCase& c)
{
    return std::to_string(c.wordLength) + "/" + std::to_string(c.stopBits) + "/"
           + std::to_string(c.parity);
}

TEST(TtyLine, DataCharacteristicsAreTheTermiosFrameBits)
{
    static constexpr TtyPort::Parity parities[] = {TtyPort::Parity::None, TtyPort::Parity::Odd,
                                                   TtyPort::Parity::Even, TtyPort::Parity::Mark,
                                                   TtyPort::Parity::Space};
    for (const FrameCase& c : Frames) {
        EXPECT_EQ(TtyPort::FrameFlags(c.wordLength, c.stopBits == 2, parities[c.parity]), c.bits)
            << FrameName(c);
    }
}

// On the line itself, as far as a pseudo-terminal shows it: its driver keeps
// every frame bit but the word size and the parity enable, which it forces to
// CS8 and off (Linux drivers/tty/pty.c), so those are looked at here. Each
// step changes a bit the pseudo-terminal keeps.
TEST(TtyLine, TheFrameBitsLandOnTheTty)
{
    constexpr tcflag_t Kept = CSTOPB | PARODD | CMSPAR;
    const FrameCase steps[] = {
        {8, 2, 0, CSTOPB}, {8, 0, 3, PARODD | CMSPAR},
        {8, 0, 4, CMSPAR}, {8, 2, 1, CSTOPB | PARODD},
        {8, 0, 0, 0},
    };
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    for (const FrameCase& c : steps) {
        ASSERT_EQ(
            port.device.FT_SetDataCharacteristics(port.handle, c.wordLength, c.stopBits, c.parity),
            FtOk)
            << FrameName(c);
        const termios t = port.Line();
        EXPECT_EQ(t.c_cflag & Kept, c.bits) << FrameName(c);
        EXPECT_TRUE(t.c_cflag & CLOCAL) << FrameName(c) << ": modem lines ignored";
        EXPECT_TRUE(t.c_cflag & CREAD) << FrameName(c);
        EXPECT_FALSE(t.c_cflag & CRTSCTS) << FrameName(c);
    }
}

TEST(TtyLine, ValuesTheLineCannotTakeAreRefusedAndChangeNothing)
{
    const struct {
        std::uint8_t wordLength, stopBits, parity;
    } cases[] = {
        {4, 0, 0}, {9, 0, 0}, {8, 1, 0}, // no 1.5 stop bits on a tty
        {8, 3, 0}, {8, 0, 5},
    };
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    ASSERT_EQ(port.device.FT_SetDataCharacteristics(port.handle, 8, 2, 3), FtOk);
    for (const auto& c : cases) {
        EXPECT_EQ(
            port.device.FT_SetDataCharacteristics(port.handle, c.wordLength, c.stopBits, c.parity),
            FtInvalidParameter)
            << int(c.wordLength) << "/" << int(c.stopBits) << "/" << int(c.parity);
        EXPECT_EQ(port.Line().c_cflag & (CSTOPB | PARODD | CMSPAR),
                  static_cast<tcflag_t>(CSTOPB | PARODD | CMSPAR));
    }
}

TEST(TtyLine, BaudRatesAreTheTermiosSpeeds)
{
    const struct {
        std::uint32_t baud;
        speed_t speed;
    } rates[] = {{9600, B9600}, {57600, B57600}, {921600, B921600}, {115200, B115200}};
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    for (const auto& r : rates) {
        ASSERT_EQ(port.device.FT_SetBaudRate(port.handle, r.baud), FtOk) << r.baud;
        const termios t = port.Line();
        EXPECT_EQ(cfgetispeed(&t), r.speed) << r.baud;
        EXPECT_EQ(cfgetospeed(&t), r.speed) << r.baud;
    }
    // 0 would hang the line up (B0); 12345 has no speed.
    for (const std::uint32_t baud : {0u, 12345u}) {
        EXPECT_EQ(port.device.FT_SetBaudRate(port.handle, baud), FtInvalidBaudRate) << baud;
        const termios t = port.Line();
        EXPECT_EQ(cfgetospeed(&t), B115200) << baud;
    }
}

// Whether the tty at path is in exclusive mode, asked through a descriptor
// of its own: 1 or 0, or -1 when that open is refused as busy (an ordinary
// user meets the exclusive mode so; root passes it).
int ExclusiveMode(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY ? -1 : -2;
    int exclusive = -3;
    if (ioctl(fd, TIOCGEXCL, &exclusive) != 0)
        exclusive = -4;
    ::close(fd);
    return exclusive;
}

// Exclusive use (TIOCEXCL) while open, and the tty handed back as found.
TEST(TtyLine, TheTtyIsExclusiveWhileOpenAndAsFoundAfterTheClose)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    termios before{};
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &before), 0);
    before.c_cflag |= CSTOPB | CMSPAR;
    ASSERT_EQ(tcsetattr(pty.MasterFd(), TCSANOW, &before), 0);
    ASSERT_EQ(ExclusiveMode(pty.SlavePath()), 0);

    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    FtHandle handle = 0;
    ASSERT_EQ(device.FT_Open(0, &handle), FtOk) << device.OpenFailure();
    ASSERT_EQ(device.FT_SetDataCharacteristics(handle, 8, 0, 0), FtOk);
    const int whileOpen = ExclusiveMode(pty.SlavePath());
    EXPECT_TRUE(whileOpen == 1 || whileOpen == -1) << whileOpen;

    ASSERT_EQ(device.FT_Close(handle), FtOk);
    EXPECT_EQ(ExclusiveMode(pty.SlavePath()), 0);
    termios after{};
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &after), 0);
    EXPECT_EQ(after.c_cflag & (CSTOPB | CMSPAR), static_cast<tcflag_t>(CSTOPB | CMSPAR));
}

TEST(TtyLine, AReadThatTimesOutReturnsWhatCame)
{
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    constexpr int TimeoutMs = 150;
    ASSERT_EQ(port.device.FT_SetTimeouts(port.handle, TimeoutMs, 0), FtOk);
    ASSERT_TRUE(port.pty.WriteMaster({0xA5, 0x00, 0x02}));

    std::uint8_t got[10] = {};
    std::uint32_t n = 99;
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(port.device.FT_Read(port.handle, got, sizeof got, &n), FtOk);
    const auto waited = Clock::now() - start;
    ASSERT_EQ(n, 3u);
    EXPECT_EQ(got[0], 0xA5);
    EXPECT_EQ(got[1], 0x00);
    EXPECT_EQ(got[2], 0x02);
    EXPECT_GE(waited, std::chrono::milliseconds(TimeoutMs)) << "it waited for the rest";

    // Nothing at all within the timeout: an empty read, not a failure.
    ASSERT_EQ(port.device.FT_Read(port.handle, got, sizeof got, &n), FtOk);
    EXPECT_EQ(n, 0u);
}

// A peer that sends more than the buffer holds is held back by the OS; the
// queue never reports more than the limit, and nothing is lost or reordered.
TEST(TtyLine, TheReadBufferHoldsAtItsLimitAndLosesNothing)
{
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    const std::size_t limit = static_cast<std::size_t>(SerialPortDevice::ReadBufferLimit);
    ByteBuffer stream(limit + 100 * 1024);
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<std::uint8_t>(i * 131 + i / 251);
    std::atomic<bool> written{false};
    std::thread peer([&] { written = port.pty.WriteMaster(stream); });

    std::uint32_t waiting = 0;
    std::uint32_t most = 0;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (waiting < limit && Clock::now() < deadline) {
        ASSERT_EQ(port.device.FT_GetQueueStatus(port.handle, &waiting), FtOk);
        most = std::max(most, waiting);
        if (waiting < limit)
            std::this_thread::yield();
    }
    EXPECT_EQ(most, limit) << "the buffer filled to its limit and no further";

    ByteBuffer got;
    std::vector<std::uint8_t> chunk(60000);
    ASSERT_EQ(port.device.FT_SetTimeouts(port.handle, 50, 0), FtOk);
    while (got.size() < stream.size() && Clock::now() < deadline) {
        std::uint32_t n = 0;
        ASSERT_EQ(port.device.FT_Read(port.handle, chunk.data(), chunk.size(), &n), FtOk);
        got.insert(got.end(), chunk.begin(), chunk.begin() + n);
    }
    peer.join();
    EXPECT_TRUE(written);
    EXPECT_TRUE(got == stream) << got.size() << " of " << stream.size() << " bytes came in order";
}

// The board side closed, as a pulled cable: the watch sees it, every call
// fails at once, and the device is free for the board's return.
TEST(TtyLine, AHangUpIsSeenAndEveryCallFailsAfterIt)
{
    OpenPty port;
    ASSERT_TRUE(port.opened) << port.device.OpenFailure();
    ASSERT_FALSE(port.device.HungUp());
    ASSERT_EQ(port.device.FT_SetTimeouts(port.handle, 5000, 0), FtOk);
    port.pty.CloseMaster();

    EXPECT_TRUE(port.device.HungUp());
    std::uint8_t buffer[4];
    std::uint32_t n = 0;
    const Clock::time_point start = Clock::now();
    EXPECT_EQ(port.device.FT_Read(port.handle, buffer, sizeof buffer, &n), FtIoError);
    EXPECT_EQ(port.device.FT_Write(port.handle, buffer, sizeof buffer, &n), FtIoError);
    EXPECT_EQ(port.device.FT_GetQueueStatus(port.handle, &n), FtIoError);
    EXPECT_EQ(port.device.FT_SetBaudRate(port.handle, 115200), FtIoError);
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(4000))
        << "no call waited for the read timeout";
    EXPECT_EQ(port.device.FT_Close(port.handle), FtOk);
    port.opened = false;
}

// Each way a read or a write meets the end of the line, on a fresh port.
TEST(TtyLine, ReadWriteAndQueueStatusEachSeeAHangUp)
{
    const struct {
        const char* name;
        FtStatus (*call)(SerialPortDevice&, FtHandle);
    } calls[] = {
        {"read",
         [](SerialPortDevice& d, FtHandle h) {
             std::uint8_t b[8];
             std::uint32_t n = 0;
             return d.FT_Read(h, b, sizeof b, &n);
         }},
        {"write",
         [](SerialPortDevice& d, FtHandle h) {
             const std::uint8_t b[3] = {0xA5, 0x01, 0x52};
             std::uint32_t n = 0;
             return d.FT_Write(h, b, sizeof b, &n);
         }},
        {"queue status",
         [](SerialPortDevice& d, FtHandle h) {
             std::uint32_t n = 0;
             return d.FT_GetQueueStatus(h, &n);
         }},
    };
    for (const auto& c : calls) {
        OpenPty port;
        ASSERT_TRUE(port.opened) << port.device.OpenFailure();
        ASSERT_EQ(port.device.FT_SetTimeouts(port.handle, 5000, 0), FtOk);
        port.pty.CloseMaster();
        EXPECT_EQ(c.call(port.device, port.handle), FtIoError) << c.name;
        EXPECT_TRUE(port.device.HungUp()) << c.name;
    }
}

// A name that leads to something other than a tty is refused at once: a
// FIFO (which a blocking open would wait on for a writer), a plain file, and
// a character device that is no terminal.
TEST(TtyLine, WhatIsNoTtyIsRefusedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string plain = folder + "/plain";
    ASSERT_EQ(::close(::open(plain.c_str(), O_CREAT | O_WRONLY, 0600)), 0);
    struct Case {
        std::string port;
        OpenFailureKind kind;
    };
    std::vector<Case> cases = {{fifo, OpenFailureKind::NotASerialPort},
                               {plain, OpenFailureKind::NotASerialPort}};
    // The null device's numbers (1, 3) in a private folder, where root may
    // make the node.
    const std::string null = folder + "/null";
    if (::mknod(null.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
        cases.push_back({null, OpenFailureKind::Other});

    for (const Case& c : cases) {
        SerialPortDevice device(QString::fromStdString(c.port));
        FtHandle handle = 0;
        EXPECT_EQ(device.FT_Open(0, &handle), FtDeviceNotOpened) << c.port;
        EXPECT_EQ(device.FailureKind(), c.kind) << c.port << ": " << device.OpenFailure();
        EXPECT_TRUE(device.OpenedPort().empty()) << c.port;
    }
}
