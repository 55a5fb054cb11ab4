// Hex text in dump files. Only the ASCII digits 0-9, a-f and A-F are hex
// digits: Unicode's other digits (Arabic-Indic, fullwidth...) are not, and a
// text that holds one is refused whole, never read around.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// 0-15, or -1 for any other character.
int HexDigitValue(QChar c);

// "04a1B2C3": the bytes of an even run of hex digits with nothing between
// them; false for anything else (then bytes is left empty).
bool ParseHexRun(QStringView text, std::vector<std::uint8_t>& bytes);
// "04 A1 B2 C3": pairs of hex digits, one space between pairs; false for
// anything else (then bytes is left empty).
bool ParseSpacedHex(QStringView text, std::vector<std::uint8_t>& bytes);

// "04A1B2C3" and "04 A1 B2 C3": capitals.
QString HexRunText(const std::uint8_t* bytes, std::size_t count);
QString SpacedHexText(const std::uint8_t* bytes, std::size_t count);
inline QString HexRunText(const std::vector<std::uint8_t>& bytes)
{
    return HexRunText(bytes.data(), bytes.size());
}
inline QString SpacedHexText(const std::vector<std::uint8_t>& bytes)
{
    return SpacedHexText(bytes.data(), bytes.size());
}
