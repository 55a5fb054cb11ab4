// What the user waits for at the USB-serial bridge's default latency (16 ms)
// and at the low latency of 1 ms: the windows' own code over the real device
// layer (SerialPortDevice on a pseudo-terminal, UsbLink, ReaderCommands)
// against orvanta-reader-sim --wire-time --latency MS, which delivers every
// byte no faster than 115200 baud and holds each answer back by the latency.
//
//   Configuration read        the access-control window's READ, the whole
//                             image (183 byte reads and one control code)
//   Show Cards tick, N cards  one tick of the Show Cards window, N cards in
//                             the field
//   Show Cards, full history  the same with 1 card, the history holding
//                             100,000 cards (its bound)
//   ..., painted              the same tick timed in turn with the one
//                             before it, with the paint it causes (its
//                             update requests delivered at once, offscreen)
//   Read All, card / no card  the Ultralight window's Read All, with an
//                             activated Ultralight card and with none
//
// Every figure is the time the window's call blocks, as median, min and max
// over several runs, with the exchanges of one run and their wire-time floor
// (each request and answer at 10 bits a byte, plus the latency per answer;
// the simulator adds no other gap), and for the painted ticks the widgets
// painted in the last run. Left out, but for the painted ticks: the paint
// of what a call showed (the event loop runs between runs, untimed). The
// last lines judge two bars at 1 ms: an empty-field tick under 10 ms and the
// configuration read under 1.2 times its floor (medians). The exit status is
// 0 whatever the figures and 1 only when something broke (no simulator, no
// port, a window showing the wrong result). About a minute:
//
//   build/dev/bench/latency/bench_latency
#include "bench/latency/WindowFigures.h"
#include "bench/support/AccessBenchImage.h"
#include "bench/support/ExchangeCounter.h"
#include "bench/support/HeadlessQt.h"
#include "link/SerialPortDevice.h"
#include "sim/EepromImageFile.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct LatencyRun {
    int latencyMs;
    int configReadRuns; // the read takes seconds at 16 ms
};
const LatencyRun Latencies[] = {{16, 5}, {1, 11}};
constexpr int WindowRuns = 15;

constexpr double EmptyTickBarMs = 10.0;
constexpr double ConfigReadBarXFloor = 1.2;
constexpr int BarLatencyMs = 1;

std::vector<Figure> MeasureAt(const LatencyRun& at, const std::string& imagePath,
                              std::string& problem)
{
    ReaderSimProcess simulator;
    if (!simulator.Start(
            {"--wire-time", "--latency", std::to_string(at.latencyMs), "--eeprom", imagePath})) {
        problem = "cannot start " + ReaderSimProcess::ProgramPath();
        return {};
    }
    SerialPortDevice port(QString::fromStdString(simulator.PtyPath()));
    ExchangeCounter counter(port);
    FakeWorkbench workbench(counter);
    if (!workbench.OpenLink()) {
        problem = "cannot open " + simulator.PtyPath();
        return {};
    }
    BoardUnderTest board{simulator, workbench, counter, at.latencyMs};
    std::vector<Figure> figures{MeasureConfigRead(board, at.configReadRuns)};
    for (const std::vector<Figure>& more :
         {MeasureShowCardsTicks(board, WindowRuns), MeasureReadAll(board, WindowRuns)})
        figures.insert(figures.end(), more.begin(), more.end());
    workbench.CloseLink();
    simulator.Stop();
    return figures;
}

void PrintRow(const Figure& f)
{
    const std::string paints = f.paints < 0 ? "-" : std::to_string(f.paints);
    std::printf("%-34s %4d ms %5zu %9.1f %9.1f %9.1f %6d %9.1f %7.2f %6s\n", f.name.c_str(),
                f.latencyMs, f.runMs.size(), f.MedianMs(), f.MinMs(), f.MaxMs(), f.exchanges,
                f.floorMs, f.floorMs > 0 ? f.MedianMs() / f.floorMs : 0.0, paints.c_str());
}

// One row per figure and latency, the latencies of a figure together.
void PrintTable(const std::vector<Figure>& figures)
{
    std::printf("Time a window's call blocks, against orvanta-reader-sim --wire-time; floor: the\n"
                "wire time of its exchanges. Left out: the paint of what it showed, except in the\n"
                "painted rows (its update requests delivered at once; paints: widgets painted).\n");
    std::printf("%-34s %7s %5s %9s %9s %9s %6s %9s %7s %6s\n", "figure (window blocked)", "latency",
                "runs", "median ms", "min ms", "max ms", "exch", "floor ms", "x floor", "paints");
    std::vector<std::string> names;
    for (const Figure& f : figures)
        if (std::find(names.begin(), names.end(), f.name) == names.end())
            names.push_back(f.name);
    for (const std::string& name : names)
        for (const Figure& f : figures)
            if (f.name == name)
                PrintRow(f);
}

const Figure* Find(const std::vector<Figure>& figures, const std::string& name, int latencyMs)
{
    for (const Figure& f : figures)
        if (f.name == name && f.latencyMs == latencyMs && f.problem.empty() && !f.runMs.empty())
            return &f;
    return nullptr;
}

void PrintBar(bool pass, const std::string& text)
{
    std::printf("%s  %s\n", pass ? "PASS" : "FAIL", text.c_str());
}

void PrintBars(const std::vector<Figure>& figures)
{
    char line[200];
    if (const Figure* tick = Find(figures, "Show Cards tick, 0 cards", BarLatencyMs)) {
        std::snprintf(line, sizeof line,
                      "Show Cards tick, empty field, %d ms latency: %.1f ms (bar < %.0f ms)",
                      BarLatencyMs, tick->MedianMs(), EmptyTickBarMs);
        PrintBar(tick->MedianMs() < EmptyTickBarMs, line);
    }
    if (const Figure* read = Find(figures, "Configuration read", BarLatencyMs)) {
        const double bar = ConfigReadBarXFloor * read->floorMs;
        std::snprintf(
            line, sizeof line,
            "Configuration read, %d ms latency: %.1f ms = %.2f x floor %.1f ms (bar < %.1f ms)",
            BarLatencyMs, read->MedianMs(), read->MedianMs() / read->floorMs, read->floorMs, bar);
        PrintBar(read->MedianMs() < bar, line);
    }
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreenPlatform();
    QApplication app(argc, argv);

    QTemporaryDir folder;
    const std::string imagePath = folder.filePath(QStringLiteral("board.eeprom")).toStdString();
    sim::BoardEeprom image;
    FillAccessBenchImage(image);
    if (!folder.isValid() || sim::SaveEepromImage(imagePath, image) != sim::ImageFileResult::Ok) {
        std::fprintf(stderr, "bench_latency: cannot write the board image\n");
        return 1;
    }

    // All figures of one latency, then the next: one simulator each.
    std::vector<Figure> figures;
    bool broken = false;
    for (const LatencyRun& at : Latencies) {
        std::string problem;
        const std::vector<Figure> measured = MeasureAt(at, imagePath, problem);
        if (!problem.empty()) {
            std::fprintf(stderr, "bench_latency: %d ms: %s\n", at.latencyMs, problem.c_str());
            broken = true;
        }
        figures.insert(figures.end(), measured.begin(), measured.end());
    }

    PrintTable(figures);
    PrintBars(figures);

    for (const Figure& f : figures)
        if (!f.problem.empty()) {
            std::fprintf(stderr, "bench_latency: %s at %d ms: %s\n", f.name.c_str(), f.latencyMs,
                         f.problem.c_str());
            broken = true;
        }
    return broken ? 1 : 0;
}
