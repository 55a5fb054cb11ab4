#include "text/HexText.h"

namespace {

// The byte of two hex digits, or -1. A byte of a UTF-8 sequence is never
// an ASCII digit, so a non-ASCII character is refused here.
int PairValue(char high, char low)
{
    const int h = HexDigitValue(static_cast<unsigned char>(high));
    const int l = HexDigitValue(static_cast<unsigned char>(low));
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

} // namespace

std::string HexByte(std::uint8_t value)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    return {Digits[value >> 4], Digits[value & 0x0F]};
}

std::string SpacedHex(const std::uint8_t* data, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += HexByte(data[i]);
    }
    return text;
}

std::string CompactHex(const std::uint8_t* data, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += HexByte(data[i]);
    return text;
}

int HexDigitValue(char32_t c)
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

bool ParseHexRun(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int value = PairValue(text[i], text[i + 1]);
        if (value < 0) {
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

bool ParseSpacedHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // "XX", then " XX" for every further byte: 3n - 1 characters.
    if (text.size() < 2 || (text.size() + 1) % 3 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const int value = PairValue(text[i], text[i + 1]);
        if (value < 0 || (i + 2 < text.size() && text[i + 2] != ' ')) {
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

bool ParseSeparatedHex(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    int high = -1;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == ':' || c == '-')
            continue;
        const int value = HexDigitValue(static_cast<unsigned char>(c));
        if (value < 0) {
            bytes.clear();
            return false;
        }
        if (high < 0) {
            high = value;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0) {
        bytes.clear();
        return false;
    }
    return true;
}
