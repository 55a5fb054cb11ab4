#include "bench/latency/WindowFigures.h"

#include "tests/support/FakeWorkbench.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace {
qsizetype DataLines(const Form_MifareUltraLight& window)
{
    return window.Text_Log->toPlainText().count(QStringLiteral("<- Data:"));
}

// Read All as the user clicks it; each run must add dataLines lines of data.
Figure TimeReadAll(BoardUnderTest& board, Form_MifareUltraLight& window, const char* name, int runs,
                   qsizetype dataLines)
{
    qsizetype before = DataLines(window);
    return TimeRuns(
        name, board.latencyMs, runs, board.counter, [&] { window.Command_MF_UL_ALLRead->click(); },
        [&]() -> std::string {
            const qsizetype now = DataLines(window);
            const qsizetype added = now - before;
            before = now;
            return added == dataLines ? ""
                                      : "Read All logged " + std::to_string(added) + " data lines";
        });
}
} // namespace

std::vector<Figure> MeasureReadAll(BoardUnderTest& board, int runs)
{
    Form_MifareUltraLight window(board.workbench, nullptr);
    ShowWindow(window);
    std::vector<Figure> figures;

    if (std::string problem = SetField(board.simulator, {"ul"}); !problem.empty()) {
        figures.push_back(Figure{"Read All, card", board.latencyMs, {}, 0, 0, problem});
    } else {
        window.Command_ActiveCard->click();
        figures.push_back(TimeReadAll(board, window, "Read All, card", runs, 4));
    }

    if (std::string problem = SetField(board.simulator, {}); !problem.empty())
        figures.push_back(Figure{"Read All, no card", board.latencyMs, {}, 0, 0, problem});
    else
        figures.push_back(TimeReadAll(board, window, "Read All, no card", runs, 0));

    window.close();
    return figures;
}
