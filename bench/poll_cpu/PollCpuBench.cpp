// What orvanta-cli poll costs in CPU next to the least a program can do for
// the same exchanges (bench_poll_minimal_loop), both against one
// orvanta-reader-sim on a pseudo-terminal with the serial line's time
// emulated and a Classic 1K in the field (three exchanges a pass). The two
// run in turn, A B A B ..., at a 250 ms and a 10 ms interval. Each run is
// measured in its steady state: the CPU time the kernel counted for all of
// the process's threads (/proc/PID/task/*/schedstat, in nanoseconds) from
// one second after the start (past the start-up) to SECONDS later, over
// that wall time. Prints the medians and the median of the pairwise ratios.
//
//   ./bench_poll_cpu [SECONDS (5)] [PAIRS (5)]
#include "tests/support/ChildProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The CPU time of all the process's threads so far, in seconds.
double CpuSeconds(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    double total = 0;
    if (DIR* folder = ::opendir(tasks.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
            double runNs = 0;
            if (stat >> runNs)
                total += runNs / 1e9;
        }
        ::closedir(folder);
    }
    return total;
}

// The process's CPU share in percent of one core over seconds of its steady
// state; negative when it did not start or did not end cleanly.
double CpuPercent(const std::vector<std::string>& arguments, int seconds)
{
    const ChildSetup quiet = QuietGroup();
    ChildProcess child;
    if (!child.Start(arguments[0], {arguments.begin() + 1, arguments.end()}, quiet))
        return -1;
    const pid_t pid = child.Pid();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const auto start = Clock::now();
    const double before = CpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double after = CpuSeconds(pid);
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    ::kill(pid, SIGTERM);
    if (const int status = child.Wait(60000); status != 0) {
        std::fprintf(stderr, "%s ended with status %d (signal %d)\n", arguments[0].c_str(), status,
                     child.TermSignal());
        return -1;
    }
    return 100.0 * (after - before) / wall;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    ReaderSimProcess sim;
    if (!sim.Start({"--wire-time", "--latency", "1", "--card", "1k"})) {
        std::fprintf(stderr, "orvanta-reader-sim did not start\n");
        return 1;
    }
    std::printf("%d pairs of %d s runs, poll (A) and the minimal loop (B) in turn\n", pairs,
                seconds);
    std::printf("%-12s %12s %12s %10s\n", "interval", "A cpu %", "B cpu %", "A/B");
    for (const int intervalMs : {250, 10}) {
        const std::string interval = std::to_string(intervalMs);
        std::vector<double> a, b, ratios;
        for (int pair = 0; pair < pairs; ++pair) {
            const double cli = CpuPercent(
                {ORVANTA_CLI_PATH, "--port", sim.PtyPath(), "poll", "--interval", interval},
                seconds);
            const double loop = CpuPercent({MINIMAL_LOOP_PATH, sim.PtyPath(), interval}, seconds);
            if (cli < 0 || loop < 0)
                return 1;
            a.push_back(cli);
            b.push_back(loop);
            ratios.push_back(loop > 0 ? cli / loop : 0);
        }
        std::printf("%-12s %12.3f %12.3f %10.2f\n", (interval + " ms").c_str(), Median(a),
                    Median(b), Median(ratios));
    }
    sim.Stop();
    return 0;
}
