// Cost of one frame exchange: CPU over the scripted device, and round trips
// per second on a pseudo-terminal against an instant peer, next to a minimal
// raw write/poll/read loop on the same pseudo-terminal.
//
//   build/dev/bench/link/bench_link --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ScriptedDevice.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {

void BM_ExchangeFrameScripted(benchmark::State& state)
{
    ScriptedDevice device;
    device.SetResponder([](const ByteBuffer&) {
        return ByteBuffer{0xA5, 0x00, 0x10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    });
    UsbLink link(device);
    ReaderCommands reader(link);
    link.OpenLink();
    ByteBuffer data(16);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.ReadPages(4, data));
        if (device.Calls().size() > 4096)
            device.ClearRecords();
    }
}
BENCHMARK(BM_ExchangeFrameScripted);

// The instant peer: answers every 3-byte request with a 3-byte acknowledgement.
class EchoPeer {
public:
    explicit EchoPeer(int fd) : fd_(fd), thread_([this] { Run(); }) {}
    ~EchoPeer()
    {
        stop_ = true;
        thread_.join();
    }

private:
    void Run()
    {
        std::uint8_t buf[256];
        std::size_t have = 0;
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = read(fd_, buf + have, sizeof buf - have);
            if (n <= 0)
                continue;
            have += static_cast<std::size_t>(n);
            while (have >= 3) {
                static const std::uint8_t ack[3] = {0xA5, 0x00, 0x00};
                if (write(fd_, ack, 3) != 3)
                    return;
                std::copy(buf + 3, buf + have, buf);
                have -= 3;
            }
        }
    }

    int fd_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_ExchangeFramePty(benchmark::State& state)
{
    PtyPair pty;
    EchoPeer peer(pty.MasterFd());
    SerialPortDevice device(QString::fromStdString(pty.SlavePath()));
    UsbLink link(device);
    ReaderCommands reader(link);
    if (link.OpenLink() != FtOk) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    for (auto _ : state) {
        if (reader.HaltCard() != 0) {
            state.SkipWithError("exchange failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    link.CloseLink();
}
BENCHMARK(BM_ExchangeFramePty)->UseRealTime();

void BM_RawLoopPty(benchmark::State& state)
{
    PtyPair pty;
    EchoPeer peer(pty.MasterFd());
    const int fd = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    const std::uint8_t request[3] = {0xA5, 0x50, 0x00};
    std::uint8_t answer[3];
    for (auto _ : state) {
        if (write(fd, request, 3) != 3) {
            state.SkipWithError("write failed");
            break;
        }
        std::size_t got = 0;
        while (got < 3) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                break;
            const ssize_t n = read(fd, answer + got, 3 - got);
            if (n <= 0)
                break;
            got += static_cast<std::size_t>(n);
        }
        if (got != 3) {
            state.SkipWithError("short answer");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
    ::close(fd);
}
BENCHMARK(BM_RawLoopPty)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
