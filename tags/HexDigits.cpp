#include "tags/HexDigits.h"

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
