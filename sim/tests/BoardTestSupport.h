#pragma once

#include "sim/ReaderBoard.h"
#include "text/HexText.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace sim::test {

inline Bytes Hex(std::string_view text)
{
    Bytes bytes;
    EXPECT_TRUE(ParseSeparatedHex(text, bytes)) << "bad hex in the test: " << text;
    return bytes;
}

// Sends one chunk of bytes and returns everything the board answered.
inline std::string Exchange(ReaderBoard& board, std::string_view requestHex)
{
    board.Receive(Hex(requestHex));
    return SpacedHex(board.TakeOutput());
}

inline const CardProfile Ultralight = MakeCard(CardKind::Ultralight, Hex("04 11 22 33 44 55 66"));
inline const CardProfile Classic1K = MakeCard(CardKind::Classic1K, Hex("1A 2B 3C 4D"));
inline const CardProfile Classic4K = MakeCard(CardKind::Classic4K, Hex("9A 2B 3C 4D"));
inline const CardProfile DesFire = MakeCard(CardKind::DesFire, Hex("04 21 32 43 54 65 76"));
inline const CardProfile Custom = MakeCustomCard({0x08, 0x00}, 0x28, Hex("C1 C2 C3 C4"));

} // namespace sim::test
