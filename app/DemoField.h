#pragma once

namespace sim {
class ReaderBoard;
}

// The cards the in-process simulated board starts with: an Ultralight with a
// line of text in its data pages and a Classic 1K.
void PlaceDemoField(sim::ReaderBoard& board);
