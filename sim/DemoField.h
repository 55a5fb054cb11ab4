#pragma once

#include <string_view>

namespace sim {

class ReaderBoard;

// The cards the demo starts with, in process (ORVANTA_PORT=sim) and in
// orvanta-reader-sim --demo: an Ultralight with a line of text in its data
// pages and a Classic 1K, at the first default UIDs of their kinds.
struct DemoField {
    // Fills the Ultralight's data pages 4 to 15, four characters a page.
    static constexpr std::string_view UltralightText =
        "Orvanta demo: hello from the Ultralight card!   ";
    static constexpr int FirstTextPage = 4;
};

// Puts the demo cards into the field (the first of the field then).
void PlaceDemoField(ReaderBoard& board);

} // namespace sim
