#pragma once

// Hex text for the board's messages and the sim program.

#include "sim/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace sim {

// "04 A1 B2": two upper-case digits per byte, one space between bytes.
std::string HexWithSpaces(BytesView bytes);
// Pairs of hex digits, spaces, colons and dashes ignored ("04A1B2",
// "04 a1 b2", "04:A1:B2"); empty on an odd digit count or a non-hex character.
std::optional<Bytes> ParseHex(std::string_view text);

} // namespace sim
