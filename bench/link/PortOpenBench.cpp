// What opening a named port costs, to the first request byte on the port (a
// pseudo-terminal this program holds the other side of), next to a minimal
// program that opens the port and writes (port_open_floor), run interleaved
// so that both see the same machine:
//
// - orvanta-cli: from spawning `orvanta-cli --port PTY raw 26` to its first
//   byte on the port (process start, Qt Core, the device layer's open and
//   line set-up, the request); the floor: spawning port_open_floor PTY;
// - the workbench's open, in process: UsbLink::OpenLink over the serial-port
//   device on the named pty and the first request (the control code the
//   window in front sends), against open(2), raw line set-up and write(2);
// - the port list alone (what every open of a named port used to add, and
//   what device 0 and Choose Port still read): AvailableSerialPorts().
//
// Medians of RUNS runs (default 21).   ./bench_port_open [RUNS]
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "tests/support/PtyPair.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

pid_t Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// From spawning argv (the pty's path last) to the first byte on the pty.
double ToFirstByteMs(std::vector<std::string> argv)
{
    PtyPair pty;
    if (!pty.Ok())
        return -1;
    for (std::string& a : argv)
        if (a == "PTY")
            a = pty.SlavePath();
    const Clock::time_point start = Clock::now();
    const pid_t pid = Spawn(argv);
    if (pid < 0)
        return -1;
    pollfd fd{pty.MasterFd(), POLLIN, 0};
    const bool sent = ::poll(&fd, 1, 10000) == 1;
    const Clock::time_point first = Clock::now();
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return sent ? Ms(first - start) : -1;
}

double WorkbenchOpenMs()
{
    PtyPair pty;
    if (!pty.Ok())
        return -1;
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    UsbLink link(device);
    ReaderCommands reader(link);
    const Clock::time_point start = Clock::now();
    if (link.OpenLink() != FtOk)
        return -1;
    // The first request; its answer is not waited for.
    const std::uint8_t request[] = {0xA5, 0xF0, 0x00};
    link.WriteBytes(request, sizeof request);
    pollfd fd{pty.MasterFd(), POLLIN, 0};
    const bool sent = ::poll(&fd, 1, 10000) == 1;
    const double ms = Ms(Clock::now() - start);
    link.CloseLink();
    return sent ? ms : -1;
}

double PosixOpenMs()
{
    PtyPair pty;
    if (!pty.Ok())
        return -1;
    const Clock::time_point start = Clock::now();
    const int port = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (port < 0)
        return -1;
    termios line{};
    ::tcgetattr(port, &line);
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B115200);
    ::tcsetattr(port, TCSANOW, &line);
    const unsigned char request[] = {0xA5, 0xF0, 0x00};
    const bool written = ::write(port, request, sizeof request) == sizeof request;
    pollfd fd{pty.MasterFd(), POLLIN, 0};
    const bool sent = written && ::poll(&fd, 1, 10000) == 1;
    const double ms = Ms(Clock::now() - start);
    ::close(port);
    return sent ? ms : -1;
}

double PortListMs()
{
    const Clock::time_point start = Clock::now();
    const std::vector<SerialPortFacts> ports = AvailableSerialPorts();
    const double ms = Ms(Clock::now() - start);
    return ports.size() < 100000 ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::vector<double> cli, floor, workbench, posix, list;
    for (int i = 0; i < runs; ++i) {
        cli.push_back(ToFirstByteMs({ORVANTA_CLI_PATH, "--port", "PTY", "raw", "26"}));
        floor.push_back(ToFirstByteMs({PORT_OPEN_FLOOR_PATH, "PTY"}));
        workbench.push_back(WorkbenchOpenMs());
        posix.push_back(PosixOpenMs());
        list.push_back(PortListMs());
    }
    const double c = Median(cli), f = Median(floor), w = Median(workbench), p = Median(posix);
    std::printf("medians of %d interleaved runs, ms\n", runs);
    std::printf("orvanta-cli start-up to first request   %8.2f   floor (port_open_floor) %6.2f   "
                "ratio %.1f\n",
                c, f, f > 0 ? c / f : 0);
    std::printf("workbench open to first request         %8.3f   floor (open/tcsetattr/write) %6.3f"
                "   ratio %.1f\n",
                w, p, p > 0 ? w / p : 0);
    std::printf("port list (AvailableSerialPorts)        %8.3f\n", Median(list));
    return 0;
}
