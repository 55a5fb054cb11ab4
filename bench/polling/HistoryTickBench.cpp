// One Show Cards tick with 0, 1,000, 10,000 and 100,000 cards in the
// history, against the in-process board: the window's PollCards alone, and
// PollCards with the repaint that follows it (the event loop's paint of what
// the tick changed, the history table's rows included).
//
// Two fields: the same card stays (the tick updates its row in place), and a
// new card comes at every tick as the last one goes (a row is inserted; at
// the bound of 100,000 the oldest is dropped first). Two clocks: "cpu", the
// board answering at once on its virtual clock, so the figure is the
// window's own work; "line", the serial line's time emulated with a 1 ms USB
// latency on the real clock, what the user waits for.
//
// Every figure is the median over the ticks of its run, but the last column:
// the slowest tick with its repaint, which with a new card each tick at the
// bound of 100,000 is the tick that drops the oldest 1,000 rows to make room
// (a median of 400 ticks would hide it). The last lines judge
// the bar: with the repaint included, 100,000 cards cost under twice what
// 1,000 cost, for every field and clock. Then the memory of a history entry
// alone and with the window's table (heap bytes per entry, from malloc's own
// count). Exit status 0 whatever the figures, 1 when a tick listed the wrong
// cards or the table never painted. About half a minute:
//
//   build/dev/bench/polling/bench_history
#include "bench/support/FilledHistory.h"
#include "bench/support/HeadlessQt.h"
#include "cards/CardHistory.h"
#include "polling/Form_ShowCards.h"
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int HistorySizes[] = {0, 1000, 10000, 100000};
constexpr int BarFrom = 1000;
constexpr int BarTo = 100000;
constexpr double BarRatio = 2.0;

enum class Field { SameCard, NewCardEachTick };
enum class Clock { Cpu, Line };

struct Case {
    Field field;
    Clock clock;
    int ticks;
};
const Case Cases[] = {
    {Field::SameCard, Clock::Cpu, 400},
    {Field::NewCardEachTick, Clock::Cpu, 400},
    {Field::SameCard, Clock::Line, 40},
    {Field::NewCardEachTick, Clock::Line, 40},
};

const char* FieldName(Field field)
{
    return field == Field::SameCard ? "same card" : "new card each tick";
}
const char* ClockName(Clock clock)
{
    return clock == Clock::Cpu ? "cpu" : "line";
}

struct Result {
    const Case* of;
    int historySize;
    bool repaint;
    double medianMs;
    double slowestMs;     // the slowest tick: at the bound, the one that drops 1,000 rows
    double paintsPerTick; // paints of the history table
};

// Heap bytes in use, as malloc counts them.
std::size_t HeapBytes()
{
    return mallinfo2().uordblks;
}

// A 1K card of the field, numbered in its last three UID bytes (the
// history's cards start with 20).
FoundCard FieldCard(int number)
{
    return {{0x04, 0x00, 0x00},
            {0x30, static_cast<std::uint8_t>(number >> 16), static_cast<std::uint8_t>(number >> 8),
             static_cast<std::uint8_t>(number), 0, 0, 0, 0, 0},
            4,
            0x08};
}

ByteBuffer UidOf(const FoundCard& card)
{
    return {card.uid.begin(), card.uid.begin() + 4};
}

// Counts the paints of one widget.
class PaintCounter final : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One run: a fresh board and window, the history filled, then the ticks.
// An empty string on success, else what went wrong.
std::string Run(const Case& c, int historySize, bool repaint, Result& result)
{
    SimDevice device(c.clock == Clock::Cpu
                         ? SimDevice::Options{SimDevice::Clock::Virtual, false, 0}
                         : SimDevice::Options{SimDevice::Clock::RealTime, true, 1});
    FakeWorkbench bench(device);
    if (!bench.OpenLink())
        return "cannot open the simulated board";
    Form_ShowCards window(bench, nullptr);
    window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards"))->stop(); // ticks come from here
    // One short: the field's card below makes it whole, so at the bound the
    // first timed tick's new card is the one that drops the oldest rows.
    window.UseHistory(FilledHistory(std::max(0, historySize - 1)));
    window.resize(900, 700);
    window.show();
    auto* table = window.findChild<QTableView*>(QStringLiteral("Table_History"));
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    PaintCounter paints;
    table->viewport()->installEventFilter(&paints);
    table->scrollToBottom(); // the newest rows in view, where a new card's row comes
    QCoreApplication::processEvents();

    FoundCard inField = FieldCard(0);
    device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, UidOf(inField)));
    window.PollCards(); // the field's card is in the history before the timed ticks
    QCoreApplication::processEvents();

    std::vector<double> ticksMs;
    const int paintsBefore = paints.paints;
    for (int tick = 1; tick <= c.ticks; ++tick) {
        if (c.field == Field::NewCardEachTick) {
            device.Board().RemoveCard(UidOf(inField));
            inField = FieldCard(tick);
            device.Board().PlaceCard(sim::MakeCard(sim::CardKind::Classic1K, UidOf(inField)));
        }
        const auto start = std::chrono::steady_clock::now();
        window.PollCards();
        if (repaint)
            QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        ticksMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        if (!repaint)
            QCoreApplication::processEvents(); // outside the figure
        if (list->toPlainText().count(QStringLiteral("UID: ")) != 1)
            return "a tick did not list the one card in the field";
    }
    const int tablePaints = paints.paints - paintsBefore;
    if (tablePaints == 0)
        return "the history table never painted";
    result = {&c,
              historySize,
              repaint,
              Median(ticksMs),
              *std::max_element(ticksMs.begin(), ticksMs.end()),
              static_cast<double>(tablePaints) / c.ticks};
    window.close();
    return {};
}

const Result* Find(const std::vector<Result>& results, const Case& c, int historySize, bool repaint)
{
    for (const Result& r : results)
        if (r.of == &c && r.historySize == historySize && r.repaint == repaint)
            return &r;
    return nullptr;
}

void PrintTable(const std::vector<Result>& results)
{
    std::printf("%-20s %-5s %8s %9s %15s %13s %22s\n", "field", "clock", "history", "tick ms",
                "tick+paint ms", "table paints", "slowest tick+paint ms");
    for (const Case& c : Cases)
        for (int size : HistorySizes) {
            const Result* bare = Find(results, c, size, false);
            const Result* painted = Find(results, c, size, true);
            if (bare == nullptr || painted == nullptr)
                continue;
            std::printf("%-20s %-5s %8d %9.3f %15.3f %13.2f %22.3f\n", FieldName(c.field),
                        ClockName(c.clock), size, bare->medianMs, painted->medianMs,
                        painted->paintsPerTick, painted->slowestMs);
        }
}

void PrintBars(const std::vector<Result>& results)
{
    for (const Case& c : Cases) {
        const Result* from = Find(results, c, BarFrom, true);
        const Result* to = Find(results, c, BarTo, true);
        if (from == nullptr || to == nullptr)
            continue;
        const double ratio = to->medianMs / from->medianMs;
        std::printf("%s  %s, %s: tick+paint at %d cards %.3f ms = %.2f x at %d cards %.3f ms "
                    "(bar < %.0f x)\n",
                    ratio < BarRatio ? "PASS" : "FAIL", FieldName(c.field), ClockName(c.clock),
                    BarTo, to->medianMs, ratio, BarFrom, from->medianMs, BarRatio);
    }
}

// Heap bytes per entry of a full history: filling it, then showing it in
// the window's table (the window already shown with an empty history).
void PrintMemory()
{
    SimDevice device(SimDevice::Options{SimDevice::Clock::Virtual, false, 0});
    FakeWorkbench bench(device);
    Form_ShowCards window(bench, nullptr);
    window.resize(900, 700);
    window.show();
    QCoreApplication::processEvents();

    const std::size_t before = HeapBytes();
    CardHistory history = FilledHistory(CardHistory::Capacity);
    const std::size_t filled = HeapBytes();
    window.UseHistory(std::move(history));
    QCoreApplication::processEvents();
    const std::size_t shown = HeapBytes();
    const double entries = CardHistory::Capacity;
    std::printf("memory per history entry (%d entries): %.1f bytes in the history, %.1f more "
                "in the table\n",
                CardHistory::Capacity, static_cast<double>(filled - before) / entries,
                (static_cast<double>(shown) - static_cast<double>(filled)) / entries);
    window.close();
}

} // namespace

int main(int argc, char** argv)
{
    DefaultToOffscreenPlatform();
    QApplication app(argc, argv);

    std::vector<Result> results;
    bool broken = false;
    for (const Case& c : Cases)
        for (int size : HistorySizes)
            for (bool repaint : {false, true}) {
                Result result{};
                if (const std::string problem = Run(c, size, repaint, result); !problem.empty()) {
                    std::fprintf(stderr, "bench_history: %s, %s, %d cards: %s\n",
                                 FieldName(c.field), ClockName(c.clock), size, problem.c_str());
                    broken = true;
                    continue;
                }
                results.push_back(result);
            }
    PrintTable(results);
    PrintBars(results);
    PrintMemory();
    return broken ? 1 : 0;
}
