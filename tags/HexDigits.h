// Bytes as the card memory tool shows them: two hex digits in capitals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// "3A".
std::string HexByte(std::uint8_t value);
// "E1 10 12 00": count bytes from data, one space between them.
std::string SpacedHex(const std::uint8_t* data, std::size_t count);
