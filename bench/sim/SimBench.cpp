// Cost of the simulated board, without and with the link around it.
//
//   BM_BoardFrame          one REQA frame through ReaderBoard::Receive/TakeOutput
//   BM_BoardPollPass       the card polling pass over 3 cards (0x42, HALT and
//                          0x40 until no card answers: 7 frames)
//   BM_SimDeviceExchange   one ReadConfigByte through ReaderCommands, UsbLink
//                          and SimDevice with the virtual clock
//   BM_PtyExchange         one ReadConfigByte through the serial-port device
//                          to orvanta-reader-sim on its pseudo-terminal
//
//   build/dev/bench/sim/bench_sim
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"
#include "tests/support/ReaderSimProcess.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const sim::CardProfile Cards[] = {
    sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}),
    sim::MakeCard(sim::CardKind::Classic1K, {0x1A, 0x2B, 0x3C, 0x4D}),
    sim::MakeCard(sim::CardKind::DesFire, {0x04, 0x21, 0x32, 0x43, 0x54, 0x65, 0x76}),
};

void BM_BoardFrame(benchmark::State& state)
{
    sim::ReaderBoard board;
    board.PlaceCard(Cards[0]);
    const std::uint8_t reqa[] = {0xA5, 0x26, 0x00};
    for (auto _ : state) {
        board.Receive(reqa);
        benchmark::DoNotOptimize(board.TakeOutput());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardFrame);

void BM_BoardPollPass(benchmark::State& state)
{
    sim::ReaderBoard board;
    for (const auto& card : Cards)
        board.PlaceCard(card);
    const std::uint8_t first[] = {0xA5, 0x42, 0x00};
    const std::uint8_t halt[] = {0xA5, 0x50, 0x00};
    const std::uint8_t next[] = {0xA5, 0x40, 0x00};
    std::size_t bytes = 0;
    for (auto _ : state) {
        board.Receive(first);
        for (int i = 0; i < 3; ++i) {
            board.Receive(halt);
            board.Receive(next);
        }
        bytes += board.TakeOutput().size();
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoardPollPass);

// One configuration byte read per iteration, until a read fails.
void RunByteReads(benchmark::State& state, ReaderCommands& reader)
{
    std::uint8_t value = 0;
    for (auto _ : state) {
        if (reader.ReadConfigByte(0x100, value) != 0) {
            state.SkipWithError("read failed");
            break;
        }
    }
}

void BM_SimDeviceExchange(benchmark::State& state)
{
    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    UsbLink link(device);
    ReaderCommands reader(link);
    if (link.OpenLink() != FtOk) {
        state.SkipWithError("open failed");
        return;
    }
    RunByteReads(state, reader);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SimDeviceExchange);

void BM_PtyExchange(benchmark::State& state)
{
    ReaderSimProcess sim;
    if (!sim.Start()) {
        state.SkipWithError("orvanta-reader-sim did not start");
        return;
    }
    SerialPortDevice device(QString::fromStdString(sim.PtyPath()));
    UsbLink link(device);
    ReaderCommands reader(link);
    if (link.OpenLink() != FtOk) {
        state.SkipWithError("open failed");
        return;
    }
    RunByteReads(state, reader);
    link.CloseLink();
    sim.Stop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PtyExchange)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
