// The Ultralight window's own cost.
//
// BM_AppendDataLine: one "Read" data line appended to a log that already
// holds the given number of lines; the insertion at the caret must stay flat
// as the log grows.
// BM_ReadAll: one "Read All" click against the in-process board with the
// serial line's time emulated (115200 baud, 10 bits a byte each way, plus
// the USB latency), the road from the click to the log.
//
//   ./bench_ultralight --benchmark_min_time=1
#include "sim/SimDevice.h"

#include "tests/support/FakeWorkbench.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

const QString DataLine = QStringLiteral(
    "Read Page 4 to 7         <- Data: 48 65 6C 6C 6F 00 00 00 00 00 00 00 00 00 00 00    "
    "Hello...........\r\n");

void BM_AppendDataLine(benchmark::State& state)
{
    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    FakeWorkbench bench(device);
    Form_MifareUltraLight window(bench, nullptr);
    QString filler;
    for (int i = 0; i < state.range(0); ++i)
        filler += DataLine;
    window.AppendLog(filler);

    for (auto _ : state)
        window.AppendLog(DataLine);
    state.counters["lines_at_end"] = window.Text_Log->blockCount();
    window.close();
}
BENCHMARK(BM_AppendDataLine)
    ->ArgName("lines")
    ->Arg(0)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);

void BM_ReadAll(benchmark::State& state)
{
    SimDevice device(SimDevice::Options{SimDevice::Clock::RealTime, true,
                                        static_cast<std::uint32_t>(state.range(0))});
    device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the simulated board");
        return;
    }
    Form_MifareUltraLight window(bench, nullptr);
    window.Command_ActiveCard->click();

    for (auto _ : state)
        window.Command_MF_UL_ALLRead->click();
    window.close();
}
BENCHMARK(BM_ReadAll)
    ->ArgName("usb_latency_ms")
    ->Arg(0)
    ->Arg(16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
