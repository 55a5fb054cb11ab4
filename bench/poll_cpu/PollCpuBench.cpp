// What orvanta-cli poll costs in CPU next to the least a program can do for
// the same exchanges (bench_poll_minimal_loop), both against one
// orvanta-reader-sim on a pseudo-terminal with the serial line's time
// emulated. The two run in turn, A B A B ..., each for SECONDS, at a 250 ms
// and a 10 ms interval; each run's CPU is the kernel's user + system time of
// the finished process (wait4) over its wall time. Prints the medians and
// the median of the pairwise ratios.
//
//   ./bench_poll_cpu [SECONDS (5)] [PAIRS (5)]
#include "tests/support/ReaderSimProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

pid_t Spawn(const std::vector<std::string>& arguments)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// The process's CPU share in percent of one core over seconds of running;
// negative when it did not start or did not end cleanly.
double CpuPercent(const std::vector<std::string>& arguments, int seconds)
{
    const auto start = Clock::now();
    const pid_t pid = Spawn(arguments);
    if (pid < 0)
        return -1;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    ::kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid)
        return -1;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                       + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", arguments[0].c_str(), status);
        return -1;
    }
    return 100.0 * cpu / wall;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    ReaderSimProcess sim;
    if (!sim.Start({"--wire-time", "--latency", "1"})) {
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
