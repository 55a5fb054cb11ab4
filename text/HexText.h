// Bytes as hex digits, written and read, for every front end and file
// layout. Only the ASCII digits 0-9, a-f and A-F are hex digits: Unicode's
// other digits (Arabic-Indic, fullwidth...) are not, and a text that holds
// one is refused whole, never read around. Standard C++ only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// "3A".
std::string HexByte(std::uint8_t value);
// "E1 10 12 00": count bytes from data, one space between them.
std::string SpacedHex(const std::uint8_t* data, std::size_t count);
inline std::string SpacedHex(std::span<const std::uint8_t> bytes)
{
    return SpacedHex(bytes.data(), bytes.size());
}
// "04A1B2C3": capitals, nothing between the bytes.
std::string CompactHex(const std::uint8_t* data, std::size_t count);
inline std::string CompactHex(const std::vector<std::uint8_t>& bytes)
{
    return CompactHex(bytes.data(), bytes.size());
}

// 0-15 for an ASCII hex digit, -1 for any other character (c a code point).
int HexDigitValue(char32_t c);

// "04a1B2C3": the bytes of an even run of hex digits with nothing between
// them; false for anything else (then bytes is left empty). text in UTF-8.
bool ParseHexRun(std::string_view text, std::vector<std::uint8_t>& bytes);
// "04 A1 B2 C3": pairs of hex digits, one space between pairs; false for
// anything else (then bytes is left empty). text in UTF-8.
bool ParseSpacedHex(std::string_view text, std::vector<std::uint8_t>& bytes);
// "04A1B2", "04 a1 b2", "04:A1:B2", "04-a1-b2": hex digits read in pairs, with
// spaces, tabs, colons and dashes anywhere between them passed over, as a
// person types a UID at a console; false for an odd digit count or any other
// character (then bytes is left empty). text in UTF-8.
bool ParseSeparatedHex(std::string_view text, std::vector<std::uint8_t>& bytes);
