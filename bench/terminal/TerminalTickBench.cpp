// Terminal ticks of 1001 bytes in HEX mode, through the real main window and
// terminal window (offscreen unless QT_QPA_PLATFORM says otherwise).
//
//   BM_TickEarly          one tick and a repaint of the view, on a fresh window
//                         (every figure with a repaint also gives the tick
//                         alone and the repaint alone as counters)
//   BM_TickEarlyNoRepaint the tick alone (reading, formatting, insertion)
//   BM_TickNearTheBound   the same with the text just below the window's
//                         bounds (7 million characters: about 1.6 MB of
//                         received bytes, 100,000 dump lines shown); nothing
//                         is dropped while it runs (it fails if anything is);
//                         target: within 2x of early
//   BM_TickTrimming       the ticks right after the text has passed the bound,
//                         each of which drops a step's worth of the oldest
//                         lines, each with the repaint that follows it;
//                         counters tick_ms and repaint_ms split the time,
//                         longest_ms is the longest tick alone and
//                         longest_with_repaint_ms the longest with its
//                         repaint (target: both under 50 ms)
//   BM_SustainedFullRate  the real 50 ms timer against a port that delivers
//                         11,520 bytes/s (115200 baud, 10 bits a byte) for
//                         10 s: from the start, near the bound, and past it
//                         (the ticks trim for the first seconds); counter
//                         cpu_pct is the process's CPU time over wall time
//                         (target: under 10 %). The window holds repaints
//                         back to one per 100 ms while bytes keep coming.
//
// The text is filled as the ticks would have filled it (the same dump lines,
// inserted at the caret), 100 ticks' worth per insertion, so the set-up does
// not take thousands of ticks. The document's compaction of its buffer,
// which comes at some later tick after trimming, is seen in soak_terminal. Counters: lines shown,
// prefill_mb (bytes received before the measurement), dropped_mb (characters dropped during it, in
// millions), rss_mb.

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/MessageBoxes.h"
#include "shell/TerminalText.h"

#include <QAction>
#include <QCoreApplication>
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
    QString ChooseSaveFile(QWidget*, const QString&, bool) override { return QString(); }
    QString ChooseOpenFile(QWidget*, const QString&) override { return QString(); }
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

    // Shows ticks of 1001 received bytes, in large insertions, until the
    // text's memory estimate reaches `estimate` or its length `characters`.
    void Prefill(qint64 estimate, qint64 characters)
    {
        ByteBuffer chunk(TickBytes);
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<std::uint8_t>(i * 7);
        const QString block = FormatTerminalText(chunk, false).repeated(TicksPerInsert);
        while (Terminal().MemoryEstimate() < estimate && Terminal().CharacterCount() < characters) {
            Terminal().Text_Terminal->InsertAtCaret(block);
            prefilledBytes += TicksPerInsert * TickBytes;
        }
        QCoreApplication::processEvents();
    }
    // Below the bounds by more than the 500 ticks that follow add (2.2
    // million characters in HEX).
    void PrefillNearTheBound()
    {
        Prefill(Form_Terminal::MemoryBoundBytes / 10 * 7, Form_Terminal::CharacterBound / 10 * 7);
    }
    // Just past the bound: the next tick starts dropping the oldest lines.
    void PrefillPastTheBound()
    {
        Prefill(Form_Terminal::MemoryBoundBytes + 1, Form_Terminal::CharacterBound + 1);
    }

    static constexpr int TicksPerInsert = 100;
    std::uint64_t prefilledBytes = 0;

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

void SetCounters(benchmark::State& state, TerminalBench& bench, qint64 droppedBefore)
{
    Form_Terminal& terminal = bench.Terminal();
    state.counters["lines"] = static_cast<double>(terminal.Text_Terminal->blockCount());
    state.counters["prefill_mb"] = static_cast<double>(bench.prefilledBytes) / 1e6;
    state.counters["dropped_mb"] =
        static_cast<double>(terminal.DroppedCharacters() - droppedBefore) / 1e6;
    state.counters["rss_mb"] = RssMegabytes();
}

// The benchmark's time per iteration is the tick with its repaint (when
// asked for); the counters split it: tick_ms and repaint_ms are the means of
// the tick alone and of the repaint that follows it, longest_ms the longest
// tick alone and longest_with_repaint_ms the longest tick with its repaint.
void RunTicks(benchmark::State& state, TerminalBench& bench, bool repaint = true)
{
    Form_Terminal& terminal = bench.Terminal();
    terminal.Timer_Terminal->stop(); // the benchmark drives the ticks
    const qint64 droppedBefore = terminal.DroppedCharacters();
    QElapsedTimer clock;
    qint64 tickNs = 0, repaintNs = 0, longestNs = 0, longestWithRepaintNs = 0;
    for (auto _ : state) {
        clock.start();
        terminal.Timer_Terminal_Timer();
        const qint64 tickDoneNs = clock.nsecsElapsed();
        if (repaint) {
            // Every tick with its own repaint, as if ticks came seldom enough
            // for the window not to hold repaints back.
            terminal.Text_Terminal->setUpdatesEnabled(true);
            QCoreApplication::processEvents();
        }
        const qint64 allNs = clock.nsecsElapsed();
        tickNs += tickDoneNs;
        repaintNs += allNs - tickDoneNs;
        longestNs = std::max(longestNs, tickDoneNs);
        longestWithRepaintNs = std::max(longestWithRepaintNs, allNs);
    }
    const auto perTickMs = [&state](qint64 ns) {
        return static_cast<double>(ns) / 1e6
               / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    };
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * TickBytes);
    state.counters["tick_ms"] = perTickMs(tickNs);
    state.counters["longest_ms"] = static_cast<double>(longestNs) / 1e6;
    if (repaint) {
        state.counters["repaint_ms"] = perTickMs(repaintNs);
        state.counters["longest_with_repaint_ms"] = static_cast<double>(longestWithRepaintNs) / 1e6;
    }
    SetCounters(state, bench, droppedBefore);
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

void BM_TickNearTheBound(benchmark::State& state)
{
    TerminalBench bench;
    bench.PrefillNearTheBound();
    RunTicks(state, bench);
    if (bench.Terminal().DroppedCharacters() != 0)
        state.SkipWithError("the text passed its bound: this measures trimming, not a full text");
}

// Every timed tick trims: in HEX a step takes about 1/14 of the way from the
// character bound down to the kept characters, and the run is shorter.
void BM_TickTrimming(benchmark::State& state)
{
    TerminalBench bench;
    bench.PrefillPastTheBound();
    RunTicks(state, bench);
    if (bench.Terminal().MemoryEstimate() <= Form_Terminal::KeptMemoryBytes
        && bench.Terminal().CharacterCount() <= Form_Terminal::KeptCharacters)
        state.SkipWithError("trimming ended before the last tick");
}

enum class Fill { Empty, NearTheBound, PastTheBound };

void BM_SustainedFullRate(benchmark::State& state)
{
    const auto fill = static_cast<Fill>(state.range(0));
    for (auto _ : state) {
        TerminalBench bench(FullRateBytesPerSecond);
        if (fill == Fill::NearTheBound)
            bench.PrefillNearTheBound();
        else if (fill == Fill::PastTheBound)
            bench.PrefillPastTheBound();
        const qint64 droppedBefore = bench.Terminal().DroppedCharacters();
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
        SetCounters(state, bench, droppedBefore);
    }
}

} // namespace

BENCHMARK(BM_TickEarly)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_TickEarlyNoRepaint)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_TickNearTheBound)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(BM_TickTrimming)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SustainedFullRate)
    ->Arg(static_cast<int>(Fill::Empty))
    ->Arg(static_cast<int>(Fill::NearTheBound))
    ->Arg(static_cast<int>(Fill::PastTheBound))
    ->ArgName("fill")
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
