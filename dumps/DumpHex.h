// Hex text in dump files, for the QString the layouts read and write: the
// digits and their rules are text/HexText's.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// 0-15, or -1 for any other character.
int HexDigitValue(QChar c);

// text/HexText's ParseHexRun and ParseSpacedHex of the text.
bool ParseHexRun(QStringView text, std::vector<std::uint8_t>& bytes);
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
