// The board's end of the port going away under an open link (the simulator
// killed, a pseudo-terminal's master closed), and a peer that floods the port,
// with each of the four windows open in the real main window over the real
// serial-port device. A hang-up must cost no CPU once noticed and close the
// link with "Reader disconnected"; a flood must not grow the program's memory.
#include "access/Form_Access_Control.h"
#include "cardmemory/Form_CardMemory.h"
#include "link/SerialPortDevice.h"
#include "polling/Form_ShowCards.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReaderSimProcess.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using CW = MDIForm_main::ChildWindow;

// CPU time (user and system) this process has used, in milliseconds.
long long CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000LL + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Resident memory of this process in MB.
double ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

// A board played on the master side of a pseudo-terminal: answers every
// request the way the windows need to get going (configuration bytes, page
// data, no card for the card steps), until stopped.
class PtyBoard {
public:
    explicit PtyBoard(PtyPair& pty) : pty_(pty), thread_([this] { Run(); }) {}
    ~PtyBoard() { Stop(); }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

private:
    void Run()
    {
        while (!stop_) {
            const ByteBuffer header = pty_.ReadMaster(3, 20);
            if (header.size() < 3 || header[0] != 0xA5)
                continue;
            if (header[2] > 0)
                pty_.ReadMaster(header[2], 100);
            pty_.WriteMaster(Answer(header[1]));
        }
    }
    static ByteBuffer Answer(std::uint8_t command)
    {
        switch (command) {
        case 0xF6:
            return {0xA5, 0x00, 0x01, 0xFF};
        case 0x30: {
            ByteBuffer page{0xA5, 0x00, 0x10};
            page.resize(3 + 16, 0x00);
            return page;
        }
        case 0xF0:
        case 0xF1:
        case 0xF3:
        case 0xF5:
        case 0x20:
        case 0x50:
        case 0xA0:
            return {0xA5, 0x00, 0x00};
        default:
            return {0xA5, 0x01, 0x00};
        }
    }

    PtyPair& pty_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

enum class HangUp { SimulatorKilled, MasterClosed };

struct Case {
    CW window;
    HangUp how;
    const char* name;
};

// The main window with the four real child windows, over the serial-port
// device on a port name that is a symbolic link, so a new board can take
// over the same name.
class UnpluggedBoard : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        portLink = folder.FilePath(QStringLiteral("reader-port")).toStdString();
        device = std::make_unique<SerialPortDevice>(QString::fromStdString(portLink));
        rig = std::make_unique<MainWindowRig>(*device);
        rig->link.SetPortDescription(device.get());
    }
    void TearDown() override { rig.reset(); }

    void PointPortAt(const std::string& pty)
    {
        ::unlink(portLink.c_str());
        ASSERT_EQ(::symlink(pty.c_str(), portLink.c_str()), 0);
    }
    MDIForm_main& StartWith(CW which)
    {
        window = &rig->Start({FactoryOf<Form_Terminal>(), FactoryOf<Form_MifareUltraLight>(),
                              FactoryOf<Form_ShowCards>(), FactoryOf<Form_Access_Control>(),
                              FactoryOf<Form_CardMemory>()});
        window->ShowChildWindow(which);
        window->show();
        return *window;
    }

    OwnWorkingFolder folder;
    std::string portLink;
    std::unique_ptr<SerialPortDevice> device;
    std::unique_ptr<MainWindowRig> rig;
    MDIForm_main* window = nullptr;
};

TEST_P(UnpluggedBoard, AHangUpCostsNoCpuAndClosesTheLinkUntilTheBoardIsBack)
{
    ReaderSimProcess sim;
    auto pty = std::make_unique<PtyPair>();
    std::unique_ptr<PtyBoard> ptyBoard;
    if (GetParam().how == HangUp::SimulatorKilled) {
        ASSERT_TRUE(sim.Start({"--card", "ul:04A1B2C3D4E5F6"}));
        PointPortAt(sim.PtyPath());
    } else {
        ASSERT_TRUE(pty->Ok());
        ptyBoard = std::make_unique<PtyBoard>(*pty);
        PointPortAt(pty->SlavePath());
    }
    MDIForm_main& w = StartWith(GetParam().window);
    ASSERT_TRUE(w.IsLinkOpen());
    QTest::qWait(1200); // the window at work: ticks, the timed configuration read

    if (GetParam().how == HangUp::SimulatorKilled) {
        sim.Kill();
    } else {
        ptyBoard->Stop();
        pty->CloseMaster();
    }
    const long long cpuBefore = CpuMs();
    QTest::qWait(2000);
    const long long cpuMs = CpuMs() - cpuBefore;
    std::printf("[ unplugged ] %s: %lld ms CPU in the 2 s after the hang-up\n", GetParam().name,
                cpuMs);
    EXPECT_LT(cpuMs, 100) << "under 5 % of a core";

    QTRY_COMPARE_WITH_TIMEOUT(w.Panel_Message->text(), QStringLiteral("Reader disconnected"),
                              10000);
    EXPECT_FALSE(w.IsLinkOpen());
    EXPECT_TRUE(w.mnu_OpenReaderInterface->isEnabled());
    EXPECT_FALSE(w.mnu_CloseReaderInterface->isEnabled());
    EXPECT_FALSE(w.Panel_ReaderConnected->isEnabled());

    // The board is back (on a new pseudo-terminal behind the same name).
    ReaderSimProcess back;
    ASSERT_TRUE(back.Start({}));
    PointPortAt(back.PtyPath());
    w.mnu_OpenReaderInterface->trigger();
    EXPECT_TRUE(w.IsLinkOpen()) << w.Panel_ReaderConnected->toolTip().toStdString();
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    ByteBuffer none;
    EXPECT_EQ(rig->reader.ResetRf(), 0);
}

// A peer writing as fast as the pseudo-terminal takes, for 10 s.
class FloodingPort : public UnpluggedBoard {};

TEST_P(FloodingPort, DoesNotGrowMemory)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PointPortAt(pty.SlavePath());
    MDIForm_main& w = StartWith(GetParam().window);
    ASSERT_TRUE(w.IsLinkOpen());
    QTest::qWait(200);
    const double startMb = ResidentMb();

    std::atomic<bool> stop{false};
    std::atomic<long long> written{0};
    // Non-blocking, so the writer can be stopped while the port is full.
    ASSERT_EQ(fcntl(pty.MasterFd(), F_SETFL, fcntl(pty.MasterFd(), F_GETFL) | O_NONBLOCK), 0);
    std::thread flood([&] {
        const ByteBuffer chunk(65536, 0x41);
        while (!stop) {
            pollfd p{pty.MasterFd(), POLLOUT, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::write(pty.MasterFd(), chunk.data(), chunk.size());
            if (n > 0)
                written += n;
        }
    });
    for (int i = 0; i < 100; ++i)
        QTest::qWait(100);
    stop = true;
    flood.join();
    const double endMb = ResidentMb();
    std::printf("[ flood ] %s: %.1f MB written, resident %.1f -> %.1f MB\n", GetParam().name,
                static_cast<double>(written.load()) / 1e6, startMb, endMb);
    // The bytes reached the line; what a window does not read stays with the
    // OS (and the port takes at most its bounded buffer when it polls), which
    // holds the peer back.
    EXPECT_GT(written.load(), 0) << "the peer wrote";
    // The peer is held back: what got through is what the window consumed
    // (the terminal about 20 kB a second) plus the bounded buffers.
    EXPECT_LT(written.load(), 20'000'000) << "the port took everything the peer wrote";
#if !defined(__SANITIZE_ADDRESS__)
    // (The address sanitizer keeps freed memory in quarantine, so resident
    // memory says nothing there.)
    EXPECT_LT(endMb - startMb, 50.0);
#endif
}

const Case Cases[] = {
    {CW::TerminalWindow, HangUp::SimulatorKilled, "TerminalSimulatorKilled"},
    {CW::TerminalWindow, HangUp::MasterClosed, "TerminalMasterClosed"},
    {CW::UltraLightWindow, HangUp::SimulatorKilled, "UltralightSimulatorKilled"},
    {CW::UltraLightWindow, HangUp::MasterClosed, "UltralightMasterClosed"},
    {CW::ShowCardsWindow, HangUp::SimulatorKilled, "ShowCardsSimulatorKilled"},
    {CW::ShowCardsWindow, HangUp::MasterClosed, "ShowCardsMasterClosed"},
    {CW::AccessControlWindow, HangUp::SimulatorKilled, "AccessControlSimulatorKilled"},
    {CW::AccessControlWindow, HangUp::MasterClosed, "AccessControlMasterClosed"},
    {CW::CardMemoryWindow, HangUp::SimulatorKilled, "CardMemorySimulatorKilled"},
    {CW::CardMemoryWindow, HangUp::MasterClosed, "CardMemoryMasterClosed"},
};

const Case FloodCases[] = {
    {CW::TerminalWindow, HangUp::MasterClosed, "Terminal"},
    {CW::UltraLightWindow, HangUp::MasterClosed, "Ultralight"},
    {CW::ShowCardsWindow, HangUp::MasterClosed, "ShowCards"},
    {CW::AccessControlWindow, HangUp::MasterClosed, "AccessControl"},
    {CW::CardMemoryWindow, HangUp::MasterClosed, "CardMemory"},
};

const auto CaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(EachWindow, UnpluggedBoard, ::testing::ValuesIn(Cases), CaseName);
INSTANTIATE_TEST_SUITE_P(EachWindow, FloodingPort, ::testing::ValuesIn(FloodCases), CaseName);

} // namespace
