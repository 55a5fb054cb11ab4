// What the serial-port device leaves on the wire and asks of the driver when
// it opens a port: the line settings as the other side of a pseudo-terminal
// reads them back, the low-latency request, and the words for a failed open.
#include "link/PortChoice.h"
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "tests/support/PtyPair.h"

#include <QTemporaryDir>
#include <climits>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Counts the requests and refuses them all, as a port without the flag or
// the attribute does.
class RefusingLatency final : public PortLatency {
public:
    Outcome RequestLowLatency(int fd, const std::string& devicePath) override
    {
        ++requests;
        lastFdValid = fcntl(fd, F_GETFD) != -1;
        lastPath = devicePath;
        return Outcome::Unsupported;
    }
    int requests = 0;
    bool lastFdValid = false;
    std::string lastPath;
};

} // namespace

TEST(SerialLineSettings, TheOtherSideSees115200EightNoneOneRawWithoutFlowControl)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    UsbLink link(device);
    ASSERT_EQ(link.OpenLink(), FtOk);

    termios t{};
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &t), 0);
    EXPECT_EQ(cfgetispeed(&t), B115200);
    EXPECT_EQ(cfgetospeed(&t), B115200);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8)) << "8 data bits";
    EXPECT_FALSE(t.c_cflag & PARENB) << "no parity";
    EXPECT_FALSE(t.c_cflag & CSTOPB) << "one stop bit";
    EXPECT_FALSE(t.c_cflag & CRTSCTS) << "no hardware flow control";
    EXPECT_FALSE(t.c_iflag & (IXON | IXOFF | IXANY)) << "no software flow control";
    EXPECT_TRUE(t.c_cflag & CREAD) << "the receiver on";
    EXPECT_FALSE(t.c_lflag & (ECHO | ECHONL | ICANON | ISIG | IEXTEN)) << "no echo or line editing";
    EXPECT_FALSE(t.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | PARMRK)) << "no input translation";
    EXPECT_FALSE(t.c_oflag & OPOST) << "no output translation";
    EXPECT_EQ(link.CloseLink(), FtOk);
}

TEST(SerialLineSettings, StopBitValuesMeanOneOneAndAHalfAndTwo)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    FtHandle handle = 0;
    ASSERT_EQ(device.FT_Open(0, &handle), FtOk);
    termios t{};
    ASSERT_EQ(device.FT_SetDataCharacteristics(handle, 8, 2, 0), FtOk);
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &t), 0);
    EXPECT_TRUE(t.c_cflag & CSTOPB) << "2 = two stop bits";
    ASSERT_EQ(device.FT_SetDataCharacteristics(handle, 8, 0, 0), FtOk);
    ASSERT_EQ(tcgetattr(pty.MasterFd(), &t), 0);
    EXPECT_FALSE(t.c_cflag & CSTOPB) << "0 = one stop bit";
    // A tty has no 1.5 stop bits: 1 is refused rather than taken as 1.
    EXPECT_EQ(device.FT_SetDataCharacteristics(handle, 8, 1, 0), FtInvalidParameter);
    EXPECT_EQ(device.FT_Close(handle), FtOk);
}

TEST(SerialLowLatency, AskedOncePerOpenAndARefusalChangesNothing)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    RefusingLatency latency;
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()), &latency);
    UsbLink link(device);
    ReaderCommands reader(link);

    for (int open = 1; open <= 2; ++open) {
        ASSERT_EQ(link.OpenLink(), FtOk) << open;
        EXPECT_EQ(latency.requests, open);
        EXPECT_TRUE(latency.lastFdValid) << "asked with the open port";
        EXPECT_EQ(latency.lastPath, pty.SlavePath());
        std::thread board([&pty] {
            if (pty.ReadMaster(3, 2000).size() == 3)
                pty.WriteMaster({0xA5, 0x00, 0x00});
        });
        EXPECT_EQ(reader.ResetRf(), 0) << "the refused port works as it is";
        board.join();
        ASSERT_EQ(link.CloseLink(), FtOk);
    }
    EXPECT_EQ(latency.requests, 2);

    SerialPortDevice missing(QStringLiteral("/nonexistent/orvanta-port"), &latency);
    UsbLink missingLink(missing);
    EXPECT_NE(missingLink.OpenLink(), FtOk);
    EXPECT_EQ(latency.requests, 2) << "no request for a port that did not open";
}

TEST(SerialLowLatency, WithoutTheFlagTheDriversLatencyTimerIsSetWhereItExists)
{
    PtyPair pty; // a pseudo-terminal refuses the low-latency flag
    ASSERT_TRUE(pty.Ok());
    QTemporaryDir sysfs;
    ASSERT_TRUE(sysfs.isValid());
    const std::string root = sysfs.path().toStdString();
    LinuxPortLatency latency(root);
    const int fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);

    EXPECT_EQ(latency.RequestLowLatency(fd, pty.SlavePath()), PortLatency::Outcome::Unsupported)
        << "neither the flag nor an attribute";
    const std::string attribute = latency.LatencyTimerPath(pty.SlavePath());
    EXPECT_EQ(attribute, root + "/class/tty/" + fs::path(pty.SlavePath()).filename().string()
                             + "/device/latency_timer");
    EXPECT_FALSE(fs::exists(attribute)) << "never created";

    fs::create_directories(fs::path(attribute).parent_path());
    WriteFile(attribute, "16\n");
    EXPECT_EQ(latency.RequestLowLatency(fd, pty.SlavePath()),
              PortLatency::Outcome::LatencyTimerAttribute);
    EXPECT_EQ(ReadFile(attribute), "1");
    ::close(fd);
}

TEST(SerialPortChoice, DeviceZeroFollowsTheByIdNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string d = dir.path().toStdString();
    for (const char* tty : {"ttyUSB0", "ttyUSB1", "ttyUSB2"})
        WriteFile(d + "/" + tty, "");
    const std::string byId = d + "/by-id";
    fs::create_directory(byId);
    fs::create_symlink("../ttyUSB1", byId + "/usb-FTDI_FT232R_USB_UART_A1-if00-port0");
    fs::create_symlink("../ttyUSB0", byId + "/usb-FTDI_FT232R_USB_UART_B7-if00-port0");
    const std::vector<ByIdName> names = ReadByIdFolder(byId);
    ASSERT_EQ(names.size(), 2u);

    const std::string usb0 = d + "/ttyUSB0", usb1 = d + "/ttyUSB1", usb2 = d + "/ttyUSB2";
    const struct {
        const char* name;
        std::vector<std::string> ftdi;
        std::string chosen;
    } cases[] = {
        {"no FTDI port", {}, ""},
        {"by-id order, not device order",
         {usb0, usb1, usb2},
         byId + "/usb-FTDI_FT232R_USB_UART_A1-if00-port0"},
        {"a named port before an unnamed one",
         {usb2, usb0},
         byId + "/usb-FTDI_FT232R_USB_UART_B7-if00-port0"},
        {"no names: the first device path", {usb2}, usb2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseFirstFtdiPort(c.ftdi, names, byId), c.chosen) << c.name;
    EXPECT_TRUE(ReadByIdFolder(d + "/no-such-folder").empty());
}

TEST(SerialOpenFailure, EachCauseNamesItsRemedy)
{
    const struct {
        OpenFailureFacts facts;
        std::vector<std::string> phrases;
    } cases[] = {
        {{OpenFailureKind::NoFtdiPort, "", "", {"/dev/ttyS0", "/dev/ttyACM0"}, ""},
         {"No FTDI serial port", "0403", "/dev/ttyS0, /dev/ttyACM0", "Choose Port..."}},
        {{OpenFailureKind::NoFtdiPort, "", "", {}, ""}, {"serial ports present: none"}},
        {{OpenFailureKind::PermissionDenied, "/dev/ttyUSB0", "dialout", {}, ""},
         {"Permission denied on /dev/ttyUSB0", "group dialout", "udev rule", "usermod -aG dialout",
          "log in again"}},
        {{OpenFailureKind::Busy, "/dev/ttyUSB0", "", {}, ""},
         {"/dev/ttyUSB0 is busy", "another program"}},
        {{OpenFailureKind::Unplugged, "/dev/ttyUSB0", "", {}, ""},
         {"/dev/ttyUSB0 is gone", "unplugged"}},
        {{OpenFailureKind::NotFound, "/dev/ttyUSB7", "", {}, ""},
         {"/dev/ttyUSB7 does not exist", "Choose Port..."}},
        {{OpenFailureKind::LinkLoop, "/tmp/a", "", {}, ""},
         {"/tmp/a is a symbolic link that loops"}},
        {{OpenFailureKind::NameTooLong, std::string(300, 'n'), "", {}, ""},
         {std::string(60, 'n') + "... is longer than a file name may be"}},
        // A name is shown with its controls escaped: no forged line, no
        // terminal sequence.
        {{OpenFailureKind::NotFound, "x\nFAKE LINE\x1b[31m", "", {}, ""},
         {"x\\x0AFAKE LINE\\x1B[31m does not exist"}},
        {{OpenFailureKind::NoFtdiPort, "", "", {"/dev/tty\x1b]0;t\x07S0"}, ""},
         {"/dev/tty\\x1B]0;t\\x07S0"}},
        {{OpenFailureKind::NotASerialPort, "/tmp/x", "", {}, ""}, {"/tmp/x is not a serial port"}},
        {{OpenFailureKind::Other, "/dev/ttyUSB0", "", {}, "Input/output error"},
         {"Cannot open /dev/ttyUSB0: Input/output error"}},
    };
    for (const auto& c : cases) {
        const std::string text = DescribeOpenFailure(c.facts);
        EXPECT_EQ(text.find('\n'), std::string::npos) << "one line: " << text;
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << "no raw escape: " << text;
        for (const std::string& phrase : c.phrases)
            EXPECT_NE(text.find(phrase), std::string::npos) << phrase << " in: " << text;
    }
}

TEST(SerialOpenFailure, EachFrontEndIsToldItsOwnRemedy)
{
    const OpenFailureKind kinds[] = {
        OpenFailureKind::NoFtdiPort,  OpenFailureKind::SeveralFtdiPorts, OpenFailureKind::Busy,
        OpenFailureKind::Unplugged,   OpenFailureKind::NotFound,         OpenFailureKind::LinkLoop,
        OpenFailureKind::NameTooLong, OpenFailureKind::NotASerialPort,
    };
    for (const OpenFailureKind kind : kinds) {
        OpenFailureFacts facts;
        facts.kind = kind;
        facts.port = "/dev/ttyUSB3";
        facts.presentPorts = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
        const std::string window = DescribeOpenFailure(facts, PortRemedy::Window);
        const std::string cli = DescribeOpenFailure(facts, PortRemedy::CommandLine);
        EXPECT_EQ(window.find("--port"), std::string::npos) << window;
        EXPECT_TRUE(cli.find("--port") != std::string::npos
                    || cli.find("run the command again") != std::string::npos)
            << cli;
        for (const char* menu : {"Choose Port", "Open Interface"})
            EXPECT_EQ(cli.find(menu), std::string::npos) << menu << " in: " << cli;
    }
    OpenFailureFacts several;
    several.kind = OpenFailureKind::SeveralFtdiPorts;
    several.presentPorts = {"/dev/serial/by-id/usb-FTDI_A-if00-port0", "/dev/ttyUSB1"};
    const std::string text = DescribeOpenFailure(several, PortRemedy::CommandLine);
    for (const char* phrase :
         {"/dev/serial/by-id/usb-FTDI_A-if00-port0, /dev/ttyUSB1", "--port", "orvanta-cli ports"})
        EXPECT_NE(text.find(phrase), std::string::npos) << phrase << " in: " << text;
}

TEST(SerialOpenFailure, PermissionAdviceNamesOnlyASerialPortGroup)
{
    const struct {
        const char* group;
        bool joinAdvised;
    } cases[] = {
        {"dialout", true}, {"uucp", true},   {"root", false}, {"tty", false},
        {"disk", false},   {"wheel", false}, {"1234", false},
    };
    for (const auto& c : cases) {
        OpenFailureFacts facts;
        facts.kind = OpenFailureKind::PermissionDenied;
        facts.port = "/dev/ttyUSB0";
        facts.group = c.group;
        const std::string text = DescribeOpenFailure(facts);
        EXPECT_NE(text.find("udev rule"), std::string::npos) << text;
        EXPECT_EQ(text.find("usermod") != std::string::npos, c.joinAdvised) << text;
        if (!c.joinAdvised) {
            EXPECT_EQ(text.find(std::string(" ") + c.group), std::string::npos)
                << c.group << " named in: " << text;
        }
    }
}

TEST(SerialOpenFailure, TheDeviceTellsWhyAPortDidNotOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string plain = dir.path().toStdString() + "/not-a-port";
    WriteFile(plain, "hello");
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    SerialPortDevice holder(QString::fromStdString(pty.SlavePath()));
    FtHandle held = 0;
    ASSERT_EQ(holder.FT_Open(0, &held), FtOk);

    const std::string folder = dir.path().toStdString();
    const std::string loop = folder + "/loop-a";
    ASSERT_EQ(::symlink((folder + "/loop-b").c_str(), loop.c_str()), 0);
    ASSERT_EQ(::symlink(loop.c_str(), (folder + "/loop-b").c_str()), 0);
    const std::string longName = folder + "/" + std::string(NAME_MAX + 1, 'n');

    const struct {
        const char* name;
        std::string port;
        std::string phrase;
        OpenFailureKind kind;
    } cases[] = {
        {"never there", folder + "/ttyUSB9", "does not exist", OpenFailureKind::NotFound},
        {"a folder on the way is a file", plain + "/ttyUSB0", "does not exist",
         OpenFailureKind::NotFound},
        {"a link loop", loop, "is a symbolic link that loops", OpenFailureKind::LinkLoop},
        {"a name too long", longName, "", OpenFailureKind::NameTooLong},
        {"a plain file", plain, "is not a serial port", OpenFailureKind::NotASerialPort},
        {"held by another program", pty.SlavePath(), "is busy", OpenFailureKind::Busy},
    };
    for (const auto& c : cases) {
        SerialPortDevice device(QString::fromStdString(c.port));
        FtHandle handle = 0;
        EXPECT_NE(device.FT_Open(0, &handle), FtOk) << c.name;
        EXPECT_EQ(device.FailureKind(), c.kind) << c.name << ": " << device.OpenFailure();
        if (!c.phrase.empty()) {
            EXPECT_NE(device.OpenFailure().find(c.port + " " + c.phrase), std::string::npos)
                << c.name << ": " << device.OpenFailure();
        }
        EXPECT_TRUE(device.OpenedPort().empty()) << c.name;
    }
    EXPECT_EQ(holder.OpenedPort(), pty.SlavePath());
    EXPECT_TRUE(holder.OpenFailure().empty());
    EXPECT_EQ(holder.FT_Close(held), FtOk);
}

// "Unplugged" only for a name that opened before: a symbolic link to a
// pseudo-terminal, gone since. (The link is removed rather than the
// pseudo-terminal closed: its number could be another test's by the next
// open.)
TEST(SerialOpenFailure, ANameThatOpenedBeforeAndIsGoneWasUnplugged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.path().toStdString() + "/reader-port";
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    ASSERT_EQ(::symlink(pty.SlavePath().c_str(), link.c_str()), 0);
    SerialPortDevice device(QString::fromStdString(link));
    FtHandle handle = 0;
    ASSERT_EQ(device.FT_Open(0, &handle), FtOk);
    EXPECT_EQ(device.Opened().name, link);
    EXPECT_NE(device.Opened().device, 0u) << "the node's device number, for the replug watch";
    EXPECT_TRUE(device.Opened().nameIsLink);
    ASSERT_EQ(device.FT_Close(handle), FtOk);
    ASSERT_EQ(::unlink(link.c_str()), 0);

    EXPECT_NE(device.FT_Open(0, &handle), FtOk);
    EXPECT_EQ(device.FailureKind(), OpenFailureKind::Unplugged) << device.OpenFailure();
    EXPECT_NE(device.OpenFailure().find(link + " is gone: the reader was unplugged"),
              std::string::npos)
        << device.OpenFailure();
}

TEST(SerialOpenFailure, APortThisUserMayNotOpenNamesItsGroup)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to make a device node in a private folder";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string node = dir.path().toStdString() + "/ttyUSB0";
    // A character device (the numbers of a pseudo-terminal slave) only its
    // owner may open, examined by another user.
    ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0600, makedev(136, 200)), 0);
    ASSERT_EQ(::chmod(dir.path().toStdString().c_str(), 0755), 0);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        int status = 1;
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            const OpenFailureFacts facts = ExamineFailedPort(node, true, {}, false);
            const std::string text = DescribeOpenFailure(facts);
            status = facts.kind == OpenFailureKind::PermissionDenied ? 0 : 2;
            [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], text.data(), text.size());
        }
        ::_exit(status);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << text;
    // The node's group is root: joining it is never the advice.
    EXPECT_NE(text.find("Permission denied on " + node + "."), std::string::npos) << text;
    EXPECT_NE(text.find("udev rule"), std::string::npos) << text;
    EXPECT_EQ(text.find("root"), std::string::npos) << text;
    EXPECT_EQ(text.find("usermod"), std::string::npos) << text;
}
