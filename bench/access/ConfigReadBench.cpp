// Wall time of the access-control window's full configuration read (183 byte
// reads and one control code) against the simulated board with the serial
// line's time emulated: 115200 baud, 10 bits a byte each way, plus the USB
// latency per answer. Reported next to the wire-time floor, the time the
// bytes alone need on the line:
//   183 x (5 + 4 bytes) x 10 bits / 115200 + 183 x latency
//   + (3 + 3 bytes) x 10 bits / 115200 + latency          (the closing 0xF3)
//
//   BM_ConfigRead_InProcess   the in-process board (ORVANTA_PORT=sim)
//   BM_ConfigRead_Pty         orvanta-reader-sim --wire-time --latency MS on
//                             a pseudo-terminal through the serial-port device
//   BM_ConfigRead_NoWireTime  the in-process board with a virtual clock: the
//                             window's and the link's own cost per read
//
// Argument: USB latency in ms.
//   build/dev/bench/access/bench_access --benchmark_min_time=3
#include "sim/SimDevice.h"

#include "access/Form_Access_Control.h"
#include "bench/support/AccessBenchImage.h"
#include "link/SerialPortDevice.h"
#include "protocol/WireTime.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

constexpr int ConfigReads = 183;
constexpr int ReadRequestBytes = 5, ReadAnswerBytes = 4;
constexpr int ControlRequestBytes = 3, ControlAnswerBytes = 3;

double WireFloorMs(double latencyMs)
{
    const double byteMs = static_cast<double>(WireBitsPerByte) / WireBaud * 1000.0;
    return ConfigReads * ((ReadRequestBytes + ReadAnswerBytes) * byteMs + latencyMs)
           + (ControlRequestBytes + ControlAnswerBytes) * byteMs + latencyMs;
}

// The bench image, read at power-up as the board does.
void PrepareImage(sim::ReaderBoard& board)
{
    FillAccessBenchImage(board.Eeprom());
    board.PowerCycle();
}

// Runs the READ button over the given device and reports the wall time per
// read against the floor.
void RunReads(benchmark::State& state, FtDevice& device, double latencyMs)
{
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the reader");
        return;
    }
    Form_Access_Control window(bench, nullptr);
    window.Timer_Read_LPC_EEPROM_Config->stop();

    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.Command_ReadConfig->click();
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (!ShowsAccessBenchImage(window)) {
            state.SkipWithError("the read did not complete");
            return;
        }
    }
    const double perRead = totalMs / static_cast<double>(state.iterations());
    const double floor = WireFloorMs(latencyMs);
    state.counters["read_ms"] = perRead;
    state.counters["floor_ms"] = floor;
    state.counters["x_floor"] = perRead / floor;
}

void BM_ConfigRead_InProcess(benchmark::State& state)
{
    const auto latency = static_cast<std::uint32_t>(state.range(0));
    SimDevice device(SimDevice::Options{SimDevice::Clock::RealTime, true, latency});
    PrepareImage(device.Board());
    RunReads(state, device, latency);
}
BENCHMARK(BM_ConfigRead_InProcess)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// orvanta-reader-sim with wire-time emulation and the given USB latency.
bool StartWireTimeSimulator(benchmark::State& state, ReaderSimProcess& simulator, long latency)
{
    if (simulator.Start({"--wire-time", "--latency", std::to_string(latency)}))
        return true;
    state.SkipWithError("cannot start orvanta-reader-sim");
    return false;
}

void BM_ConfigRead_Pty(benchmark::State& state)
{
    const auto latency = state.range(0);
    ReaderSimProcess simulator;
    if (!StartWireTimeSimulator(state, simulator, latency))
        return;
    SerialPortDevice device(QString::fromStdString(simulator.PtyPath()));
    {
        FakeWorkbench bench(device);
        if (!bench.OpenLink()) {
            state.SkipWithError("cannot open the pseudo-terminal");
            return;
        }
        // Slot 2 as the in-process image has it, so the completeness check holds.
        // (The rest of the simulator's EEPROM is erased: the read is the same
        // 183 exchanges whatever the bytes are.)
        const std::uint8_t slot2[] = {0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
        for (int i = 0; i < 8; ++i)
            bench.Reader().WriteConfigByte(static_cast<std::uint16_t>(272 + i), slot2[i]);
        bench.CloseLink();
    }
    RunReads(state, device, static_cast<double>(latency));
    simulator.Stop();
}
BENCHMARK(BM_ConfigRead_Pty)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same 183 reads and 0xF3 straight through the reader commands, without
// the window: what the link and the simulator cost on their own.
void BM_LinkOnlyReads_Pty(benchmark::State& state)
{
    const auto latency = state.range(0);
    ReaderSimProcess simulator;
    if (!StartWireTimeSimulator(state, simulator, latency))
        return;
    SerialPortDevice device(QString::fromStdString(simulator.PtyPath()));
    FakeWorkbench bench(device);
    if (!bench.OpenLink()) {
        state.SkipWithError("cannot open the pseudo-terminal");
        return;
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < ConfigReads; ++i) {
            std::uint8_t value = 0;
            if (bench.Reader().ReadConfigByte(static_cast<std::uint16_t>(256 + i), value) != 0) {
                state.SkipWithError("a read failed");
                return;
            }
        }
        bench.Reader().SendControlCommand(0xF3);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double perRead = totalMs / static_cast<double>(state.iterations());
    state.counters["read_ms"] = perRead;
    state.counters["floor_ms"] = WireFloorMs(static_cast<double>(latency));
    state.counters["x_floor"] = perRead / WireFloorMs(static_cast<double>(latency));
    simulator.Stop();
}
BENCHMARK(BM_LinkOnlyReads_Pty)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConfigRead_NoWireTime(benchmark::State& state)
{
    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    PrepareImage(device.Board());
    RunReads(state, device, 0);
    state.counters.erase("floor_ms");
    state.counters.erase("x_floor");
}
BENCHMARK(BM_ConfigRead_NoWireTime)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
