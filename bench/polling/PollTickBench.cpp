// Wall time of one Show Cards tick against the in-process board with the
// serial line's time emulated (115200 baud, 10 bits a byte each way, plus the
// USB latency). A tick with no card ends on the status-only answer to the
// first activation, which the link takes as whole as soon as its three bytes
// are in; a tick with cards ends on the same answer to the activation after
// the last card's halt. The history's share of a tick: bench_history.
//
// Arguments: cards in the field, USB latency in ms.
//   ./bench_polling --benchmark_min_time=2
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "polling/Form_ShowCards.h"
#include "tests/support/FakeWorkbench.h"

#include <benchmark/benchmark.h>

namespace {
const sim::CardProfile Field[] = {
    sim::MakeCard(sim::CardKind::Classic1K, {0x50, 0x2B, 0x3C, 0x4D}),
    sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
    sim::MakeCard(sim::CardKind::Classic4K, {0x10, 0x20, 0x30, 0x40}),
};

void BM_PollCardsTick(benchmark::State& state)
{
    const int cards = static_cast<int>(state.range(0));
    SimDevice device(SimDevice::Options{SimDevice::Clock::RealTime, true,
                                        static_cast<std::uint32_t>(state.range(1))});
    for (int i = 0; i < cards; ++i)
        device.Board().PlaceCard(Field[i]);
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the simulated board");
        return;
    }
    Form_ShowCards window(bench, nullptr);

    const std::uint64_t framesBefore = device.Board().FramesHandled();
    for (auto _ : state)
        window.PollCards();

    state.counters["frames_per_tick"] =
        benchmark::Counter(static_cast<double>(device.Board().FramesHandled() - framesBefore),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PollCardsTick)
    ->ArgNames({"cards", "usb_latency_ms"})
    ->ArgsProduct({{0, 1, 3}, {0, 16}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace
