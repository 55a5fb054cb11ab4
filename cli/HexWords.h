// Hex bytes as the command line takes them and the results show them.
#pragma once

#include "text/HexText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// "04A1B2C3", "04 a1 b2 c3", "04:A1:B2:C3": pairs of hex digits, with
// spaces, colons or dashes between the bytes allowed; nullopt for anything
// else (an odd digit count, another character, nothing at all).
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& text);
// A whole decimal or 0x-hex number in [low, high], or nullopt.
std::optional<long> ParseNumber(const std::string& text, long low, long high);
