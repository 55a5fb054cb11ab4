#include "text/ShownText.h"

#include <array>
#include <cstdint>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

// Unicode's format characters (general category Cf), with the line and
// paragraph separators (Zl, Zp), as of Unicode 15.
constexpr std::array FormatCharacters{
    Range{0x00AD, 0x00AD},   Range{0x0600, 0x0605},   Range{0x061C, 0x061C},
    Range{0x06DD, 0x06DD},   Range{0x070F, 0x070F},   Range{0x0890, 0x0891},
    Range{0x08E2, 0x08E2},   Range{0x180E, 0x180E},   Range{0x200B, 0x200F},
    Range{0x2028, 0x202E},   Range{0x2060, 0x2064},   Range{0x2066, 0x206F},
    Range{0xFEFF, 0xFEFF},   Range{0xFFF9, 0xFFFB},   Range{0x110BD, 0x110BD},
    Range{0x110CD, 0x110CD}, Range{0x13430, 0x1343F}, Range{0x1BCA0, 0x1BCA3},
    Range{0x1D173, 0x1D17A}, Range{0xE0001, 0xE0001}, Range{0xE0020, 0xE007F},
};

void AppendHex(std::string& out, std::uint32_t value, int digits, EscapeDigits which)
{
    const char* alphabet = which == EscapeDigits::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += alphabet[(value >> shift) & 0xF];
}

void AppendByteEscape(std::string& out, unsigned char byte, EscapeDigits digits)
{
    out += "\\x";
    AppendHex(out, byte, 2, digits);
}

void AppendCodePointEscape(std::string& out, char32_t c, EscapeDigits digits)
{
    if (c <= 0xFFFF) {
        out += "\\u";
        AppendHex(out, c, 4, digits);
    } else {
        out += "\\U";
        AppendHex(out, c, 8, digits);
    }
}

// The length of the UTF-8 sequence at text[at] and its code point, or 0 when
// the bytes there are no well-formed sequence (overlong forms, surrogates
// and values past U+10FFFF included).
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& c)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

bool IsEscapedCodePoint(char32_t c)
{
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F))
        return true;
    for (const Range& range : FormatCharacters) {
        if (c >= range.first && c <= range.last)
            return true;
    }
    return false;
}

std::string EscapeControls(std::string_view utf8, EscapeDigits digits)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8(utf8, at, c);
        if (length == 0) {
            AppendByteEscape(out, static_cast<unsigned char>(utf8[at]), digits);
            ++at;
            continue;
        }
        if (c < 0x80 && IsEscapedCodePoint(c))
            AppendByteEscape(out, static_cast<unsigned char>(c), digits);
        else if (IsEscapedCodePoint(c))
            AppendCodePointEscape(out, c, digits);
        else
            out.append(utf8.substr(at, length));
        at += length;
    }
    return out;
}
