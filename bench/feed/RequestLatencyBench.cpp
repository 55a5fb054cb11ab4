// The time from a back end's request on PREFIX/<id>/cmd to its answer on
// PREFIX/<id>/reply, for poll --mqtt --accept-commands at its default
// interval (250 ms), against one mosquitto on a loopback port and
// orvanta-reader-sim with the serial line's time emulated. The requests
// are a uids.list each (the board's list read from its EEPROM), sent one at
// a time at points spread over the pause, from a client of the bench's own.
// Give another orvanta-cli (an older build) to compare the two.
//
//   ./bench_feed_requests [ROUNDS (40)] [ORVANTA-CLI]
#include "tests/support/ChildProcess.h"
#include "tests/support/MqttTestRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <mosquitto.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool Heard(const std::vector<ReceivedMessage>& messages, const std::string& topic,
           const std::string& piece)
{
    for (const ReceivedMessage& m : messages)
        if (m.topic == topic && m.payload.find(piece) != std::string::npos)
            return true;
    return false;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[static_cast<std::size_t>(share * (values.size() - 1))];
}

// The back end: a client that publishes the requests with QoS 1.
class Requester {
public:
    ~Requester()
    {
        if (client_) {
            mosquitto_disconnect(client_);
            mosquitto_loop_stop(client_, true);
            mosquitto_destroy(client_);
        }
    }
    bool Start(int port)
    {
        client_ = mosquitto_new("bench-backend", true, nullptr);
        return client_ && mosquitto_connect(client_, "127.0.0.1", port, 30) == MOSQ_ERR_SUCCESS
               && mosquitto_loop_start(client_) == MOSQ_ERR_SUCCESS;
    }
    bool Send(const std::string& topic, const std::string& payload)
    {
        return mosquitto_publish(client_, nullptr, topic.c_str(), static_cast<int>(payload.size()),
                                 payload.data(), 1, false)
               == MOSQ_ERR_SUCCESS;
    }

private:
    mosquitto* client_ = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const std::string cli = argc > 2 ? argv[2] : ORVANTA_CLI_PATH;
    std::string folder = "/tmp/orvanta-bench-requests-XXXXXX";
    if (!::mkdtemp(folder.data()))
        return 1;
    mosquitto_lib_init();
    MosquittoBroker broker;
    MqttSubscriber subscriber;
    ReaderSimProcess board;
    if (!broker.Start(folder) || !subscriber.Start(broker.Port(), "bench-requests", "req/#")
        || !board.Start({"--wire-time", "--latency", "1"})) {
        std::fprintf(stderr, "the broker, the subscriber or the board did not start\n");
        return 1;
    }
    ChildProcess poll;
    poll.Start(cli,
               {"--port", board.PtyPath(), "poll", "--mqtt",
                "mqtt://127.0.0.1:" + std::to_string(broker.Port()), "--topic", "req",
                "--reader-id", "door", "--spool", folder + "/spool", "--accept-commands"},
               QuietGroup());
    Requester backEnd;
    bool ready = backEnd.Start(broker.Port()) && subscriber.WaitFor([](const auto& m) {
        return Heard(m, "req/door/status", "\"online\"");
    });
    std::vector<double> latencies;
    for (int round = 0; ready && round < rounds; ++round) {
        // Spread the requests over the 250 ms pause (and the passes).
        std::this_thread::sleep_for(std::chrono::milliseconds(37 + (round * 71) % 250));
        const std::string id = "\"r" + std::to_string(round) + "\"";
        const auto sent = Clock::now();
        ready = backEnd.Send("req/door/cmd", R"({"op":"uids.list","id":)" + id + "}")
                && subscriber.WaitFor([&](const auto& m) { return Heard(m, "req/door/reply", id); },
                                      20000);
        if (ready)
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    }
    ::kill(-poll.Pid(), SIGTERM);
    poll.Wait(60000);
    board.Stop();
    broker.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!ready) {
        std::fprintf(stderr, "a request went unanswered (%zu answered)\n", latencies.size());
        return 1;
    }
    std::printf("%s\n%d uids.list requests at the default interval, ms from request to reply\n",
                cli.c_str(), rounds);
    std::printf("median %8.1f   90th %8.1f   slowest %8.1f\n", Percentile(latencies, 0.5),
                Percentile(latencies, 0.9), Percentile(latencies, 1.0));
    return 0;
}
