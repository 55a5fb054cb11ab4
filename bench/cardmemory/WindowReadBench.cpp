// What the Card Memory window's "Read Card" costs next to the read
// orvanta-cli runs, against orvanta-reader-sim with the serial line's time
// emulated (--wire-time --latency 1: 115200 baud and a port set to low
// latency) on a pseudo-terminal, interleaved run by run on the same port:
//
// - window: "Read Card" pressed (QAbstractButton::click: the read with its
//   progress bar, the log lines and the memory map filled) to its return;
// - mouse: the same by a mouse click (QTest), which adds the button's own
//   press and release, painted at once by Qt before the handler runs;
// - cli: the sequence orvanta-cli's dump runs (ReadWholeTag with a progress
//   callback), in this process, without the program's start and its output;
// - floor: every request and answer of the read at 10 bits a byte plus the
//   USB latency once per answer (ExchangeCounter), what the line allows at best.
//
// Left out: the paint of what a click showed, which the event loop does
// after the click returns (it runs before every run, untimed), as the CLI's
// printing of the map is; opening the window and the link.
//
// Medians of RUNS pairs (default 11); window/cli is the ratio the Card
// Memory window must keep within 1.03.   ./bench_cardmemory_window [RUNS]
#include "bench/support/ExchangeCounter.h"
#include "bench/support/HeadlessQt.h"
#include "cardmemory/Form_CardMemory.h"
#include "link/SerialPortDevice.h"
#include "tags/TagRead.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double Bar = 1.03;
constexpr std::chrono::milliseconds UsbLatency{1};

double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Medians {
    double window = 0;
    double mouse = 0;
    double cli = 0;
    double floor = 0;
    int exchangesWindow = 0;
    int exchangesCli = 0;
};

Medians Measure(const std::string& port, int runs)
{
    SerialPortDevice serial(QString::fromStdString(port));
    ExchangeCounter counter(serial);
    FakeWorkbench bench(counter);
    Medians medians;
    if (!bench.OpenLink())
        return medians;
    Form_CardMemory form(bench, nullptr);
    form.show();
    QApplication::processEvents();
    std::vector<double> window, mouse, cli, floor;
    const auto byWindow = [&] {
        QApplication::processEvents();
        counter.Reset();
        Clock::time_point start = Clock::now();
        form.Command_ReadCard->click();
        window.push_back(Ms(Clock::now() - start));
        medians.exchangesWindow = counter.Exchanges();
        floor.push_back(counter.FloorMs(UsbLatency));
        QApplication::processEvents();
        start = Clock::now();
        QTest::mouseClick(form.Command_ReadCard, Qt::LeftButton);
        mouse.push_back(Ms(Clock::now() - start));
    };
    const auto byCli = [&] {
        QApplication::processEvents();
        counter.Reset();
        int progress = 0;
        const Clock::time_point start = Clock::now();
        const TagRead read =
            ReadWholeTag(bench.Reader(), [&progress](int done, int) { progress = done; });
        cli.push_back(Ms(Clock::now() - start));
        medians.exchangesCli = counter.Exchanges();
        return read.Complete();
    };
    // Each pair in turn the other way round: neither side always follows the other.
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0)
            byWindow();
        if (!byCli())
            return {};
        if (i % 2 == 1)
            byWindow();
    }
    form.close();
    bench.CloseLink();
    medians.window = Median(window);
    medians.mouse = Median(mouse);
    medians.cli = Median(cli);
    medians.floor = Median(floor);
    return medians;
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreenPlatform();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;

    ReaderSimProcess board;
    if (!board.Start({"--wire-time", "--latency", "1"})) {
        std::fprintf(stderr, "bench_cardmemory_window: the simulator did not start\n");
        return 1;
    }
    std::printf("Read Card against the CLI's read, median of %d interleaved runs, ms "
                "(simulator --wire-time --latency 1)\n"
                "  window: Read Card clicked to its return; mouse: the same by a mouse click;\n"
                "  cli: the dump's read in this process; floor: the wire time of its exchanges.\n"
                "  Left out: the paint after the click (the event loop runs between runs), the\n"
                "  CLI's start and output, opening the window and the link.\n",
                runs);
    std::printf("%-10s %8s %8s %8s %8s %8s %8s %10s %5s %9s  %s\n", "kind", "floor", "window",
                "mouse", "cli", "w/floor", "c/floor", "window/cli", "bar", "mouse/cli",
                "exchanges window/cli");
    for (const char* kind :
         {"ul", "ulev1-20", "ulev1-41", "ntag213", "ulc", "ntag215", "ntag216"}) {
        board.Command("remove all");
        board.Command(std::string("place ") + kind + " 04A1B2C3D4E5F6");
        const Medians m = Measure(board.PtyPath(), runs);
        if (m.floor <= 0 || m.cli <= 0) {
            std::printf("%-10s the read did not complete\n", kind);
            continue;
        }
        const double ratio = m.window / m.cli;
        std::printf("%-10s %8.2f %8.2f %8.2f %8.2f %8.3f %8.3f %10.3f %5s %9.3f  %d/%d\n", kind,
                    m.floor, m.window, m.mouse, m.cli, m.window / m.floor, m.cli / m.floor, ratio,
                    ratio <= Bar ? "ok" : "over", m.mouse / m.cli, m.exchangesWindow,
                    m.exchangesCli);
    }
    board.Stop();
    return 0;
}
