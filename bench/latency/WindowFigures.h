#pragma once

#include "bench/latency/Figure.h"

#include <string>
#include <vector>

class ExchangeCounter;
class FakeWorkbench;
class QWidget;
class ReaderSimProcess;

// What every figure runs on: orvanta-reader-sim, the main window's stand-in
// over the counted serial port, and the USB latency the simulator adds.
struct BoardUnderTest {
    ReaderSimProcess& simulator;
    FakeWorkbench& workbench;
    ExchangeCounter& counter;
    int latencyMs;
};

// The access-control window's READ: the whole configuration image.
Figure MeasureConfigRead(BoardUnderTest& board, int runs);
// One tick of the Show Cards window with 0, 1 and 3 cards in the field, and
// with 1 card and the history at its bound (100,000 cards held).
std::vector<Figure> MeasureShowCardsTicks(BoardUnderTest& board, int runs);
// The Ultralight window's Read All with an activated card, then without one.
std::vector<Figure> MeasureReadAll(BoardUnderTest& board, int runs);

// Empties the simulator's field and places cards of the given kinds ("ul",
// "1k", "4k", ...); an empty string on success, else what went wrong.
std::string SetField(ReaderSimProcess& simulator, const std::vector<std::string>& kinds);
// Shows the window and lets it lay itself out, as it is when the user acts.
void ShowWindow(QWidget& window);
