// What orvanta-cli costs next to the workbench, against orvanta-reader-sim
// with the serial line's time emulated (--wire-time --latency 1: 115200
// baud and a port set to low latency), on a pseudo-terminal:
//
// - dump of each kind against a click on the Card Memory window's "Read
//   Card" over the same port: the program's read (its --trace, from the
//   first request to the last answer), and the whole orvanta-cli process
//   (start, port open, the read, the page map to /dev/null, exit); the
//   exchanges of each counted (the trace's requests for the program, a
//   tracing device for the window, in a pass of its own);
// - start-up: from starting orvanta-cli to the first request byte on the
//   port (a pseudo-terminal this program holds the other side of).
//
// Medians of RUNS runs (default 11).   ./bench_cli [RUNS]
#include "bench/support/HeadlessQt.h"
#include "cardmemory/Form_CardMemory.h"
#include "cli/TraceDevice.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReaderSimProcess.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double Bar = 1.05;

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// orvanta-cli with arguments, its standard output to /dev/null and its
// standard error to errFile (or /dev/null); the pid.
pid_t Spawn(const std::vector<std::string>& arguments, const char* errFile = "/dev/null")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    const std::string program = ORVANTA_CLI_PATH;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int Reap(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What orvanta-cli --trace dump says of its exchanges: how many requests,
// and the time from the first request to the last answer.
struct TracedDump {
    int requests = -1;
    double readMs = -1;
};

TracedDump TraceDump(const std::string& port)
{
    TracedDump traced;
    char path[] = "/tmp/orvanta-bench-cli-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0)
        return traced;
    ::close(fd);
    if (Reap(Spawn({"--port", port, "--trace", "dump"}, path)) == 0) {
        if (FILE* trace = std::fopen(path, "r")) {
            char line[512];
            double first = -1, last = -1;
            traced.requests = 0;
            while (std::fgets(line, sizeof line, trace)) {
                const std::string text(line);
                const double at = std::atof(line);
                if (text.find(" ms  ->  ") != std::string::npos) {
                    ++traced.requests;
                    if (first < 0)
                        first = at;
                } else if (text.find(" ms  <-  ") != std::string::npos) {
                    last = at;
                }
            }
            std::fclose(trace);
            traced.readMs = last - first;
        }
    }
    ::unlink(path);
    return traced;
}

double CliTracedReadMs(const std::string& port, int runs, int& requests)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const TracedDump traced = TraceDump(port);
        if (traced.requests < 0)
            return -1;
        requests = traced.requests;
        times.push_back(traced.readMs);
    }
    return Median(times);
}

// A tracing device that counts the window's requests.
int WindowExchanges(const std::string& port)
{
    SerialPortDevice serial(QString::fromStdString(port));
    int requests = 0;
    TraceDevice counting(serial, Clock::now(), [&requests](const std::string& line) {
        requests += line.find(" ms  ->  ") != std::string::npos;
    });
    FakeWorkbench bench(counting);
    if (!bench.OpenLink())
        return -1;
    Form_CardMemory form(bench, nullptr);
    form.show();
    QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
    form.close();
    bench.CloseLink();
    return requests;
}

double WindowReadMs(const std::string& port, int runs)
{
    SerialPortDevice serial(QString::fromStdString(port));
    FakeWorkbench bench(serial);
    if (!bench.OpenLink())
        return -1;
    Form_CardMemory form(bench, nullptr);
    form.show();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
        times.push_back(Ms(Clock::now() - start));
    }
    form.close();
    bench.CloseLink();
    return Median(times);
}

double CliDumpMs(const std::string& port, int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const Clock::time_point start = Clock::now();
        if (Reap(Spawn({"--port", port, "dump"})) != 0)
            return -1;
        times.push_back(Ms(Clock::now() - start));
    }
    return Median(times);
}

// From the start of orvanta-cli to the first request byte on the port.
double StartUpMs(int runs)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        PtyPair pty;
        if (!pty.Ok())
            return -1;
        const Clock::time_point start = Clock::now();
        const pid_t pid = Spawn({"--port", pty.SlavePath(), "raw", "26"});
        pollfd fd{pty.MasterFd(), POLLIN, 0};
        const bool sent = ::poll(&fd, 1, 10000) == 1;
        const Clock::time_point first = Clock::now();
        ::kill(pid, SIGKILL);
        Reap(pid);
        if (!sent)
            return -1;
        times.push_back(Ms(first - start));
    }
    return Median(times);
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreenPlatform();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    ReaderSimProcess board;
    if (!board.Start({"--wire-time", "--latency", "1"})) {
        std::fprintf(stderr, "bench_cli: the simulator did not start\n");
        return 1;
    }
    const std::string port = board.PtyPath();
    std::printf("dump of a whole tag, median of %d runs, ms (simulator --wire-time --latency 1)\n",
                runs);
    std::printf("%-10s %9s %9s %7s %5s %12s %7s  %s\n", "kind", "window", "cli read", "ratio",
                "bar", "cli process", "ratio", "exchanges window/cli");
    for (const char* kind :
         {"ul", "ulev1-20", "ulev1-41", "ntag213", "ulc", "ntag215", "ntag216"}) {
        board.Command("remove all");
        board.Command(std::string("place ") + kind + " 04A1B2C3D4E5F6");
        const double window = WindowReadMs(port, runs);
        int cliExchanges = 0;
        const double read = CliTracedReadMs(port, runs, cliExchanges);
        const double process = CliDumpMs(port, runs);
        const int windowExchanges = WindowExchanges(port);
        const double ratio = window > 0 ? read / window : 0;
        std::printf("%-10s %9.2f %9.2f %7.3f %5s %12.2f %7.3f  %d/%d%s\n", kind, window, read,
                    ratio, ratio <= Bar ? "ok" : "over", process, window > 0 ? process / window : 0,
                    windowExchanges, cliExchanges,
                    windowExchanges == cliExchanges ? "" : "  DIFFER");
    }
    board.Stop();
    std::printf("start-up to the first request sent: %.2f ms (median of %d)\n",
                StartUpMs(runs * 2 + 1), runs * 2 + 1);
    return 0;
}
