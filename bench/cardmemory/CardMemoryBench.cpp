// What reading a whole tag costs, for each kind the Card Memory window
// knows: one "Read Card" sequence (activation, the size probes, the 4-page
// READs) against the in-process board with the serial line's time emulated
// (115200 baud, 10 bits a byte each way, plus the USB latency of a port set
// to low latency). The counters give the reader exchanges of one read and
// the READs spent on the size, which do not depend on the machine.
//
//   ./bench_cardmemory
#include "sim/SimDevice.h"

#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tests/support/FakeWorkbench.h"

#include <benchmark/benchmark.h>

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
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the simulated board");
        return;
    }
    TagRead read;
    for (auto _ : state) {
        read = ReadWholeTag(bench.Reader());
        benchmark::DoNotOptimize(read.memory.data());
    }
    if (!read.Complete()) {
        state.SkipWithError("the read did not complete");
        return;
    }
    state.counters["pages"] = read.pages;
    state.counters["exchanges"] = read.exchanges;
    state.counters["size_probes"] = read.probes;
    state.counters["reads"] = (read.pages - 4 + 3) / 4 + 1;
}
BENCHMARK(BM_ReadWholeTag)
    ->ArgName("kind")
    ->DenseRange(0, static_cast<int>(std::size(Kinds)) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
