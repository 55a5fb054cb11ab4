// The time from a card placed on the board to its enter event at an MQTT
// subscriber, for poll --mqtt (the spool, synced, on the way) and for the
// plain pipeline poll --json | mosquitto_pub -l, against one mosquitto on a
// loopback port and orvanta-reader-sim with the serial line's time
// emulated. Both poll every 20 ms, so each figure holds up to 20 ms of wait
// for the next pass; the medians over ROUNDS placings compare the two.
//
//   ./bench_feed_latency [ROUNDS (20)]
#include "tests/support/ChildProcess.h"
#include "tests/support/MqttTestRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::size_t Count(const std::vector<ReceivedMessage>& messages, const std::string& topic)
{
    std::size_t count = 0;
    for (const ReceivedMessage& m : messages)
        count += m.topic == topic;
    return count;
}

// The median latency in ms of rounds placings, or -1.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

double Run(ReaderSimProcess& board, MqttSubscriber& subscriber, const std::string& topic,
           int rounds)
{
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t before = Count(subscriber.Messages(), topic);
        const auto placed = Clock::now();
        if (!board.Command("place ul 04112233445566"))
            return -1;
        if (!subscriber.WaitFor([&](const auto& m) { return Count(m, topic) > before; }, 20000))
            return -1;
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - placed).count());
        const std::size_t entered = Count(subscriber.Messages(), topic);
        if (!board.Command("remove all")
            || !subscriber.WaitFor([&](const auto& m) { return Count(m, topic) > entered; }, 20000))
            return -1;
    }
    return Median(latencies);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    std::string folder = "/tmp/orvanta-bench-latency-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return 1;
    MosquittoBroker broker;
    MqttSubscriber subscriber;
    ReaderSimProcess board;
    if (!broker.Start(folder) || !subscriber.Start(broker.Port(), "bench-latency", "lat/#")
        || !board.Start({"--wire-time", "--latency", "1"})) {
        std::fprintf(stderr, "the broker, the subscriber or the board did not start\n");
        return 1;
    }
    const std::string port = std::to_string(broker.Port());
    const std::string cli = ORVANTA_CLI_PATH;
    // Started before the timing, quiet, each in a process group of its own
    // (a pipeline ends whole).
    const ChildSetup quiet = QuietGroup();
    ChildProcess feed;
    feed.Start(cli,
               {"--port", board.PtyPath(), "poll", "--interval", "20", "--hold", "0", "--mqtt",
                "mqtt://127.0.0.1:" + port, "--topic", "lat", "--reader-id", "feed", "--spool",
                folder + "/spool"},
               quiet);
    const double feedMs = Run(board, subscriber, "lat/feed/event", rounds);
    ::kill(-feed.Pid(), SIGTERM);
    feed.Wait(60000);
    ChildProcess pipeline;
    pipeline.Start("/bin/sh",
                   {"-c", "exec " + cli + " --port " + board.PtyPath()
                              + " --json poll --interval 20 --hold 0 | mosquitto_pub -h "
                              + "127.0.0.1 -p " + port + " -q 1 -t lat/pipe/event -l"},
                   quiet);
    const double pipeMs = Run(board, subscriber, "lat/pipe/event", rounds);
    ::kill(-pipeline.Pid(), SIGTERM);
    pipeline.Wait(60000);
    std::printf("%d placings, median ms from placed to the subscriber\n", rounds);
    std::printf("poll --mqtt (spooled)              %8.1f\n", feedMs);
    std::printf("poll --json | mosquitto_pub -l     %8.1f\n", pipeMs);
    board.Stop();
    broker.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return feedMs < 0 || pipeMs < 0;
}
