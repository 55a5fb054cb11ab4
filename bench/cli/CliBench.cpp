// What orvanta-cli costs next to the workbench, against orvanta-reader-sim
// with the serial line's time emulated (--wire-time --latency 1: 115200
// baud and a port set to low latency), on a pseudo-terminal.
//
// A whole-tag dump of each kind, four figures taken in turn run by run (the
// order rotated each run), medians of RUNS runs (default 11):
// - window: a click on the Card Memory window's "Read Card" to its return
//   (the read, the progress bar, the log and the map filled); its exchanges
//   are counted on the timed click alone;
// - cli read: orvanta-cli --trace dump, from its first request to its last
//   answer as the trace stamps them; its exchanges are the trace's requests;
//   the card-mode control it sends first is left out (the window sends it
//   once, when it opens);
// - cli process: orvanta-cli dump as a whole (start, port open, the read,
//   the page map to /dev/null, exit);
// - floor: the wire time of the window's exchanges (every request and answer
//   at 10 bits a byte plus the USB latency once per answer), what the line
//   allows the read at best.
// Start-up: from starting orvanta-cli to the first request byte on a
// pseudo-terminal this program holds the other side of, interleaved with
// port_open_floor (a minimal program that opens the port and writes).
//
// Left out: opening the window and its link (untimed, before each click),
// the paint of what the click showed (the event loop runs between runs), and
// the trace's own writing within the cli read.   ./bench_cli [RUNS]
#include "bench/support/ExchangeCounter.h"
#include "bench/support/HeadlessQt.h"
#include "cardmemory/Form_CardMemory.h"
#include "link/SerialPortDevice.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReaderSimProcess.h"

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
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
constexpr std::chrono::milliseconds UsbLatency{1};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A program with arguments, its standard output to /dev/null and its
// standard error to errFile (or /dev/null); the pid.
pid_t SpawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const char* errFile = "/dev/null")
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile, O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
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

pid_t Spawn(const std::vector<std::string>& arguments, const char* errFile = "/dev/null")
{
    return SpawnProgram(ORVANTA_CLI_PATH, arguments, errFile);
}

int Reap(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What orvanta-cli --trace dump says of the read's exchanges: how many
// requests, and the time from the first request to the last answer. The
// card-mode control before the read is left out.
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
                // Sent before every dump; the window sends it once, when it opens.
                if (text.find("CONTROL_CARD_MODE") != std::string::npos)
                    continue;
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

// The medians of one kind, and the exchanges of the last run of each side.
struct Row {
    double window = -1;
    double cliRead = -1;
    double cliProcess = -1;
    double floor = -1;
    int windowExchanges = -1;
    int cliExchanges = -1;
};

// The port is locked by whoever holds it open: the window's link is opened
// before each click and closed after it, outside the timing, so that
// orvanta-cli can open the port between clicks.
Row MeasureKind(const std::string& port, int runs)
{
    SerialPortDevice serial(QString::fromStdString(port));
    ExchangeCounter counter(serial);
    FakeWorkbench bench(counter);
    Row row;
    if (!bench.OpenLink())
        return row;
    Form_CardMemory form(bench, nullptr);
    form.show();
    bench.CloseLink();
    std::vector<double> window, read, process, floor;
    const std::function<bool()> steps[] = {
        [&] {
            if (!bench.OpenLink())
                return false;
            QApplication::processEvents();
            counter.Reset();
            const Clock::time_point start = Clock::now();
            form.Command_ReadCard->click();
            window.push_back(Ms(Clock::now() - start));
            row.windowExchanges = counter.Exchanges();
            floor.push_back(counter.FloorMs(UsbLatency));
            return bench.CloseLink() && form.LastRead() && form.LastRead()->Complete();
        },
        [&] {
            const TracedDump traced = TraceDump(port);
            row.cliExchanges = traced.requests;
            read.push_back(traced.readMs);
            return traced.requests > 0;
        },
        [&] {
            const Clock::time_point start = Clock::now();
            const bool ok = Reap(Spawn({"--port", port, "dump"})) == 0;
            process.push_back(Ms(Clock::now() - start));
            return ok;
        },
    };
    constexpr int StepCount = static_cast<int>(std::size(steps));
    for (int i = 0; i < runs; ++i)
        for (int k = 0; k < StepCount; ++k)
            if (!steps[(i + k) % StepCount]())
                return {};
    form.close();
    row.window = Median(window);
    row.cliRead = Median(read);
    row.cliProcess = Median(process);
    row.floor = Median(floor);
    return row;
}

// From the start of a program to the first request byte on the port.
double FirstRequestMs(const std::string& program, const std::vector<std::string>& arguments,
                      PtyPair& pty)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = SpawnProgram(program, arguments);
    pollfd fd{pty.MasterFd(), POLLIN, 0};
    const bool sent = ::poll(&fd, 1, 10000) == 1;
    const Clock::time_point first = Clock::now();
    ::kill(pid, SIGKILL);
    Reap(pid);
    return sent ? Ms(first - start) : -1;
}

// orvanta-cli's start-up and the floor's, run by run in turn; false when
// either did not send.
bool StartUpMs(int runs, double& cli, double& floor)
{
    std::vector<double> cliTimes, floorTimes;
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            PtyPair pty;
            if (!pty.Ok())
                return false;
            const bool byCli = (i + k) % 2 == 0;
            const double ms = byCli ? FirstRequestMs(ORVANTA_CLI_PATH,
                                                     {"--port", pty.SlavePath(), "raw", "26"}, pty)
                                    : FirstRequestMs(PORT_OPEN_FLOOR_PATH, {pty.SlavePath()}, pty);
            if (ms < 0)
                return false;
            (byCli ? cliTimes : floorTimes).push_back(ms);
        }
    }
    cli = Median(cliTimes);
    floor = Median(floorTimes);
    return true;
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
    std::printf("dump of a whole tag, median of %d runs taken in turn, ms (simulator --wire-time "
                "--latency 1)\n"
                "  window: Read Card clicked to its return; cli read: orvanta-cli --trace dump, "
                "first request to last answer;\n"
                "  cli process: orvanta-cli dump whole; floor: the wire time of the window's "
                "exchanges.\n"
                "  Left out: the window's and its link's opening, the paint after the click, "
                "the trace's own writing,\n"
                "  the card-mode control orvanta-cli sends before its read (the window sends it "
                "when it opens).\n",
                runs);
    std::printf("%-10s %8s %9s %9s %7s %7s %5s %12s %9s  %s\n", "kind", "floor", "window",
                "cli read", "w/floor", "c/floor", "bar", "cli process", "p/window",
                "exchanges window/cli");
    bool broken = false;
    for (const char* kind :
         {"ul", "ulev1-20", "ulev1-41", "ntag213", "ulc", "ntag215", "ntag216"}) {
        board.Command("remove all");
        board.Command(std::string("place ") + kind + " 04A1B2C3D4E5F6");
        const Row r = MeasureKind(port, runs);
        if (r.window <= 0 || r.floor <= 0 || r.cliRead <= 0) {
            std::printf("%-10s the read did not complete\n", kind);
            broken = true;
            continue;
        }
        // The bar: the CLI's read within 1.05 of the window's click.
        const double ratio = r.cliRead / r.window;
        std::printf("%-10s %8.2f %9.2f %9.2f %7.3f %7.3f %5s %12.2f %9.3f  %d/%d%s\n", kind,
                    r.floor, r.window, r.cliRead, r.window / r.floor, r.cliRead / r.floor,
                    ratio <= Bar ? "ok" : "over", r.cliProcess, r.cliProcess / r.window,
                    r.windowExchanges, r.cliExchanges,
                    r.windowExchanges == r.cliExchanges ? "" : "  DIFFER");
    }
    board.Stop();
    const int startRuns = runs * 2 + 1;
    double cli = 0, floor = 0;
    if (StartUpMs(startRuns, cli, floor))
        std::printf(
            "start-up to the first request sent, median of %d in turn: orvanta-cli %.2f ms, "
            "port_open_floor %.2f ms (open, raw 115200, write)\n",
            startRuns, cli, floor);
    else
        broken = true;
    return broken ? 1 : 0;
}
