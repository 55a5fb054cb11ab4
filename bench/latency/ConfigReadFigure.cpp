#include "bench/latency/WindowFigures.h"

#include "access/Form_Access_Control.h"
#include "bench/support/AccessBenchImage.h"
#include "tests/support/FakeWorkbench.h"

#include <QPushButton>
#include <QTimer>

Figure MeasureConfigRead(BoardUnderTest& board, int runs)
{
    Form_Access_Control window(board.workbench, nullptr);
    // The read the window starts by itself after opening is the same READ.
    window.Timer_Read_LPC_EEPROM_Config->stop();
    ShowWindow(window);
    return TimeRuns(
        "Configuration read", board.latencyMs, runs, board.counter,
        [&] { window.Command_ReadConfig->click(); },
        [&]() -> std::string {
            return ShowsAccessBenchImage(window) ? "" : "the read did not show the whole image";
        });
}
