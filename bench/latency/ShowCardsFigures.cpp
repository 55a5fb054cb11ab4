#include "bench/latency/WindowFigures.h"

#include "bench/latency/PaintCounter.h"

#include "bench/support/FilledHistory.h"
#include "polling/Form_ShowCards.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/ReaderSimProcess.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {
struct FieldCase {
    const char* name;
    std::vector<std::string> kinds;
    bool fullHistory; // the history at its bound before the first run
};

const FieldCase FieldCases[] = {
    {"Show Cards tick, 0 cards", {}, false},
    {"Show Cards tick, 1 card", {"1k"}, false},
    {"Show Cards tick, 3 cards", {"1k", "ul", "4k"}, false},
    {"Show Cards, full history", {"1k"}, true},
};
} // namespace

std::vector<Figure> MeasureShowCardsTicks(BoardUnderTest& board, int runs)
{
    Form_ShowCards window(board.workbench, nullptr);
    // Ticks come from here, not from the window's timer.
    if (auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer_ShowCards")))
        timer->stop();
    const auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Text_Log"));
    ShowWindow(window);
    PaintCounter paints(window);

    std::vector<Figure> figures;
    for (const FieldCase& field : FieldCases) {
        if (const std::string problem = SetField(board.simulator, field.kinds); !problem.empty()) {
            figures.push_back(Figure{field.name, board.latencyMs, {}, 0, 0, problem});
            continue;
        }
        if (field.fullHistory)
            window.UseHistory(FilledHistory(CardHistory::Capacity));
        const auto check = [&]() -> std::string {
            const auto listed = list ? list->toPlainText().count(QStringLiteral("UID: ")) : -1;
            return listed == static_cast<qsizetype>(field.kinds.size())
                       ? ""
                       : "the tick listed " + std::to_string(listed) + " cards";
        };
        // The tick alone, and the tick with the paint it causes: the update
        // requests it posted delivered at once, as the event loop would
        // deliver them next.
        const std::vector<Figure> timed =
            TimeInTurn({{field.name, [&] { window.PollCards(); }, check, nullptr},
                        {std::string(field.name) + ", painted",
                         [&] {
                             paints.Reset();
                             window.PollCards();
                             QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
                         },
                         check, [&] { return paints.Paints(); }}},
                       board.latencyMs, runs, board.counter);
        figures.insert(figures.end(), timed.begin(), timed.end());
    }
    window.close();
    return figures;
}
