// What a batch costs a tag, on the in-process board with the serial line's
// time emulated (115200 baud, 10 bits a byte each way, and the USB latency of
// a port set to low latency, 1 ms): one tag handled whole (found beside
// nothing else, read, its URI record planned and written with the length
// cleared first and set last, read back and checked), then the look that
// finds it gone. The hand that places and takes away the tag is not timed.
//
// Counters: exchanges of one tag; floor_ms, those exchanges at the line's
// best (every request and answer at 10 bits a byte plus the USB latency once
// per answer); x_floor, the measured time over it; tags_per_minute, what the
// machine time alone allows.
//
//   ./bench_batch
#include "bench/support/ExchangeCounter.h"
#include "production/BatchRun.h"
#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::uint32_t UsbLatencyMs = 1;

struct Kind {
    const char* name;
    sim::CardKind kind;
};

constexpr Kind Kinds[] = {
    {"ntag213", sim::CardKind::Ntag213},
    {"ntag215", sim::CardKind::Ntag215},
    {"ntag216", sim::CardKind::Ntag216},
};

void BM_BatchTag(benchmark::State& state)
{
    const Kind& kind = Kinds[state.range(0)];
    state.SetLabel(kind.name);
    SimDevice device(SimDevice::Options{SimDevice::Clock::RealTime, true, UsbLatencyMs});
    ExchangeCounter counter(device);
    FakeWorkbench bench(counter);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the simulated board");
        return;
    }
    BatchJob job;
    job.pattern = "https://orvanta.example/t/{n:06}?u={uid}";
    BatchRun run(job);
    std::uint8_t serial = 0;
    double wallMs = 0;
    double floorMs = 0;
    int exchanges = 0;
    bool allVerified = true;
    for (auto _ : state) {
        state.PauseTiming();
        const sim::Bytes uid{0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, ++serial};
        device.Board().PlaceCard(sim::MakeCard(kind.kind, uid));
        counter.Reset();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const std::optional<BatchTagResult> result = run.Step(bench.Reader());
        device.Board().RemoveCard(uid);
        run.Step(bench.Reader()); // finds the field empty
        wallMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        allVerified = allVerified && result && result->outcome == BatchOutcome::Verified;
        floorMs = counter.FloorMs(std::chrono::milliseconds(UsbLatencyMs));
        exchanges = counter.Exchanges();
    }
    if (!allVerified) {
        state.SkipWithError("a tag did not verify");
        return;
    }
    const double perTagMs = wallMs / static_cast<double>(state.iterations());
    state.counters["exchanges"] = exchanges;
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] = floorMs > 0 ? perTagMs / floorMs : 0.0;
    state.counters["tags_per_minute"] = perTagMs > 0 ? 60000.0 / perTagMs : 0.0;
    state.counters["floor_tags_per_minute"] = floorMs > 0 ? 60000.0 / floorMs : 0.0;
}
BENCHMARK(BM_BatchTag)
    ->ArgName("kind")
    ->DenseRange(0, static_cast<int>(std::size(Kinds)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

} // namespace
