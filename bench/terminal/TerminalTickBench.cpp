// Terminal ticks of 1001 bytes in HEX mode, through the real main window and
// terminal window (offscreen unless QT_QPA_PLATFORM says otherwise).
//
//   BM_TickEarly          one tick and a repaint of the view, on a fresh window
//   BM_TickEarlyNoRepaint the tick alone (reading, formatting, insertion)
//   BM_TickAfter50MB      the same after 50 MB of received bytes are shown
//                         (3.1 million dump lines); target: within 2x of early
//   BM_SustainedFullRate  the real 50 ms timer against a port that delivers
//                         11,520 bytes/s (115200 baud, 10 bits a byte) for
//                         10 s, from the start and after 50 MB; counter cpu_pct
//                         is the process's CPU time over wall time (target:
//                         under 10 %). The window holds repaints back to one
//                         per 100 ms while bytes keep coming.
//
// The 50 MB are put into the text as the ticks would have put them (the same
// dump lines, inserted at the caret), 1 MB of bytes per insertion, so the
// set-up does not take 50,000 ticks. RSS is reported as rss_mb.

#include "Form_Terminal.h"
#include "MDIForm_main.h"
#include "MessageBoxes.h"
#include "ReaderCommands.h"
#include "TerminalText.h"
#include "UsbLink.h"

#include <QCoreApplication>
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

namespace {

constexpr std::uint32_t TickBytes = 1001;
constexpr std::uint64_t LateBytes = 50'000'000;
constexpr double FullRateBytesPerSecond = 115200.0 / 10.0;
constexpr int MeasuredMs = 10'000;

// A reader that keeps sending: either always more than a tick takes
// (firehose) or at a fixed byte rate on the wall clock.
class StreamingDevice final : public FtDevice {
public:
    explicit StreamingDevice(double bytesPerSecond = 0) : rate_(bytesPerSecond) { clock_.start(); }

    FtStatus FT_Open(int, FtHandle* handle) override
    {
        *handle = 1;
        return FtOk;
    }
    FtStatus FT_Close(FtHandle) override { return FtOk; }
    FtStatus FT_SetBaudRate(FtHandle, std::uint32_t) override { return FtOk; }
    FtStatus FT_SetDataCharacteristics(FtHandle, std::uint8_t, std::uint8_t, std::uint8_t) override
    {
        return FtOk;
    }
    FtStatus FT_SetUSBParameters(FtHandle, std::uint32_t, std::uint32_t) override { return FtOk; }
    FtStatus FT_SetTimeouts(FtHandle, std::uint32_t, std::uint32_t) override { return FtOk; }
    FtStatus FT_GetQueueStatus(FtHandle, std::uint32_t* waiting) override
    {
        *waiting = static_cast<std::uint32_t>(Available());
        return FtOk;
    }
    FtStatus FT_Read(FtHandle, void* buffer, std::uint32_t count, std::uint32_t* read) override
    {
        const auto n = static_cast<std::uint32_t>(std::min<std::uint64_t>(count, Available()));
        auto* out = static_cast<std::uint8_t*>(buffer);
        for (std::uint32_t i = 0; i < n; ++i)
            out[i] = static_cast<std::uint8_t>(sent_++);
        *read = n;
        return FtOk;
    }
    FtStatus FT_Write(FtHandle, const void*, std::uint32_t count, std::uint32_t* written) override
    {
        *written = count;
        return FtOk;
    }

    std::uint64_t Sent() const { return sent_; }
    // Starts the rate afresh: nothing is due before now.
    void Restart()
    {
        clock_.restart();
        sent_ = 0;
    }

private:
    std::uint64_t Available() const
    {
        if (rate_ <= 0)
            return 1u << 20;
        const auto due = static_cast<std::uint64_t>(clock_.nsecsElapsed() * 1e-9 * rate_);
        return due > sent_ ? due - sent_ : 0;
    }

    double rate_;
    QElapsedTimer clock_;
    std::uint64_t sent_ = 0;
};

class NoMessageBoxes final : public MessageBoxes {
public:
    void Inform(QWidget*, const QString&, const QString&) override {}
    bool ConfirmWarning(QWidget*, const QString&, const QString&) override { return false; }
};

// The program's main window in HEX mode with the terminal shown, in a
// working directory of its own (no settings file is read or left behind).
struct TerminalBench {
    explicit TerminalBench(double bytesPerSecond = 0) : device(bytesPerSecond)
    {
        previousDir = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ChildWindowFactories factories;
        factories.terminal = [](::Workbench& wb, QWidget* parent) -> QWidget* {
            return new Form_Terminal(wb, parent);
        };
        window = std::make_unique<MDIForm_main>(link, reader, messages, std::move(factories));
        window->Load();
        window->mnu_HEX->trigger();
        window->resize(1024, 768);
        window->show();
        QCoreApplication::processEvents();
    }
    ~TerminalBench()
    {
        window.reset(); // destroyed without closing: no settings written
        QDir::setCurrent(previousDir);
    }
    Form_Terminal& Terminal() { return *window->Terminal(); }

    // Shows `bytes` received bytes as ticks of 1001 would, in large insertions.
    void Prefill(std::uint64_t bytes)
    {
        ByteBuffer chunk(TickBytes);
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<std::uint8_t>(i * 7);
        const QString tick = FormatTerminalText(chunk, false);
        const std::uint64_t ticks = bytes / TickBytes;
        const std::uint64_t ticksPerInsert = 1000;
        const QString block = tick.repeated(static_cast<qsizetype>(ticksPerInsert));
        QPlainTextEdit& text = *Terminal().Text_Terminal;
        for (std::uint64_t done = 0; done < ticks; done += ticksPerInsert) {
            QTextCursor caret = text.textCursor();
            caret.insertText(done + ticksPerInsert <= ticks
                                 ? block
                                 : tick.repeated(static_cast<qsizetype>(ticks - done)));
            text.setTextCursor(caret);
        }
        QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    QString previousDir;
    StreamingDevice device;
    UsbLink link{device};
    ReaderCommands reader{link};
    NoMessageBoxes messages;
    std::unique_ptr<MDIForm_main> window;
};

double RssMegabytes()
{
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * 4096.0 / 1e6;
}

double ProcessCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void RunTicks(benchmark::State& state, TerminalBench& bench, bool repaint = true)
{
    Form_Terminal& terminal = bench.Terminal();
    terminal.Timer_Terminal->stop(); // the benchmark drives the ticks
    for (auto _ : state) {
        terminal.Timer_Terminal_Timer();
        if (repaint) {
            // Every tick with its own repaint, as if ticks came seldom enough
            // for the window not to hold repaints back.
            terminal.Text_Terminal->setUpdatesEnabled(true);
            QCoreApplication::processEvents();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TickBytes);
    state.counters["lines"] = static_cast<double>(terminal.Text_Terminal->blockCount());
    state.counters["rss_mb"] = RssMegabytes();
}

void BM_TickEarly(benchmark::State& state)
{
    TerminalBench bench;
    RunTicks(state, bench);
}

// The insertion alone, without the repaint.
void BM_TickEarlyNoRepaint(benchmark::State& state)
{
    TerminalBench bench;
    RunTicks(state, bench, false);
}

void BM_TickAfter50MB(benchmark::State& state)
{
    TerminalBench bench;
    bench.Prefill(LateBytes);
    RunTicks(state, bench);
}

void BM_SustainedFullRate(benchmark::State& state)
{
    const bool late = state.range(0) != 0;
    for (auto _ : state) {
        TerminalBench bench(FullRateBytesPerSecond);
        if (late)
            bench.Prefill(LateBytes);
        bench.device.Restart();
        const double cpuStart = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(MeasuredMs, &loop, &QEventLoop::quit);
        loop.exec();
        const double seconds = static_cast<double>(wall.nsecsElapsed()) * 1e-9;
        state.counters["cpu_pct"] = 100.0 * (ProcessCpuSeconds() - cpuStart) / seconds;
        state.counters["bytes_per_s"] = static_cast<double>(bench.device.Sent()) / seconds;
        state.counters["lines"] =
            static_cast<double>(bench.Terminal().Text_Terminal->blockCount());
        state.counters["rss_mb"] = RssMegabytes();
    }
}

} // namespace

BENCHMARK(BM_TickEarly)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_TickEarlyNoRepaint)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_TickAfter50MB)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_SustainedFullRate)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("after50MB")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
