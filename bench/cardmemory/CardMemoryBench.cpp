// What reading a whole tag costs, for each kind the Card Memory window
// knows: one "Read Card" sequence (activation, the size probes, the 4-page
// READs) against the in-process board with the serial line's time emulated
// (115200 baud, 10 bits a byte each way, plus the USB latency of a port set
// to low latency). The counters give the reader exchanges of one read and
// the READs spent on the size, which do not depend on the machine, and beside
// the time the read's floor: floor_ms, every request and answer of one read
// at 10 bits a byte plus the USB latency once per answer (what the line
// allows at best), and x_floor, the measured wall time over it.
//
//   ./bench_cardmemory
#include "bench/support/ExchangeCounter.h"
#include "sim/SimDevice.h"

#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tests/support/FakeWorkbench.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr std::uint32_t UsbLatencyMs = 1;

struct Kind {
    const char* name;
    sim::CardKind kind;
    bool formatted; // with a capability container, as NTAGs come
};

constexpr Kind Kinds[] = {
    {"ultralight_blank", sim::CardKind::Ultralight, false},
    {"ultralight_ev1_20", sim::CardKind::UltralightEv1Small, false},
    {"ultralight_ev1_41", sim::CardKind::UltralightEv1Large, false},
    {"ntag213", sim::CardKind::Ntag213, true},
    {"ultralight_c", sim::CardKind::UltralightC, false},
    {"ntag215", sim::CardKind::Ntag215, true},
    {"ntag216", sim::CardKind::Ntag216, true},
};

void BM_ReadWholeTag(benchmark::State& state)
{
    const Kind& kind = Kinds[state.range(0)];
    state.SetLabel(kind.name);
    SimDevice device(SimDevice::Options{SimDevice::Clock::RealTime, true, UsbLatencyMs});
    device.Board().PlaceCard(sim::MakeCard(kind.kind, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    ExchangeCounter counter(device);
    FakeWorkbench bench(counter);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the simulated board");
        return;
    }
    TagRead read;
    double wallMs = 0;
    double floorMs = 0;
    for (auto _ : state) {
        counter.Reset();
        const auto start = std::chrono::steady_clock::now();
        read = ReadWholeTag(bench.Reader());
        wallMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        benchmark::DoNotOptimize(read.memory.Bytes().data());
        floorMs = counter.FloorMs(std::chrono::milliseconds(UsbLatencyMs));
    }
    if (!read.Complete()) {
        state.SkipWithError("the read did not complete");
        return;
    }
    state.counters["floor_ms"] = floorMs;
    state.counters["x_floor"] =
        floorMs > 0 ? wallMs / static_cast<double>(state.iterations()) / floorMs : 0.0;
    state.counters["pages"] = read.pages;
    state.counters["exchanges"] = read.exchanges;
    state.counters["size_probes"] = read.probes;
    state.counters["reads"] = (read.pages - 4 + 3) / 4 + 1;
}
// Printed in the header of the run, beside the machine's context.
const bool Described = [] {
    benchmark::AddCustomContext("measures",
                                "ReadWholeTag of a whole tag against the in-process board with "
                                "the serial line's time emulated (115200 baud, 1 ms USB "
                                "latency); floor_ms: the wire time of its exchanges");
    benchmark::AddCustomContext("leaves out", "the serial port and the pseudo-terminal, the "
                                              "simulator's process, any window and its paint");
    return true;
}();

BENCHMARK(BM_ReadWholeTag)
    ->ArgName("kind")
    ->DenseRange(0, static_cast<int>(std::size(Kinds)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
