#include "readerconfig/DisplayCharacters.h"

#include "protocol/ConfigImage.h"

#include <algorithm>
#include <iterator>

namespace {

// Codes 0xE0 to 0xFF of ROM A00, by code - 0xE0: alpha, a umlaut, beta,
// epsilon, mu, sigma, rho, g, square root, superscript -1, j, superscript x,
// cent, pound, n tilde, o umlaut, p, q, theta, infinity, omega, u umlaut,
// capital sigma, pi, x bar, y, the three kanji for thousand, ten thousand
// and yen, divide, blank, full block. The five letters drawn with a
// descender read as those letters (typed, they are the ASCII ones); the
// superscripts and x bar have no character of their own.
constexpr char16_t Rom[32] = {
    u'\u03B1', u'\u00E4', u'\u03B2', u'\u03B5', u'\u03BC', u'\u03C3', u'\u03C1', u'g',
    u'\u221A', u'\uFFFD', u'j',      u'\uFFFD', u'\u00A2', u'\u00A3', u'\u00F1', u'\u00F6',
    u'p',      u'q',      u'\u03B8', u'\u221E', u'\u03A9', u'\u00FC', u'\u03A3', u'\u03C0',
    u'\uFFFD', u'y',      u'\u5343', u'\u4E07', u'\u5186', u'\u00F7', u' ',      u'\u2588',
};

constexpr char16_t Unknown = u'\uFFFD';
constexpr char16_t FirstKatakana = u'\uFF61'; // the halfwidth full stop, code 0xA1
constexpr std::uint8_t KatakanaFirstCode = 0xA1;
constexpr std::uint8_t KatakanaLastCode = 0xDF;
constexpr std::uint8_t LeftArrowCode = 0x7F;
constexpr char16_t LeftArrow = u'\u2190';

} // namespace

QChar DisplayCharacterOf(std::uint8_t code)
{
    if (code < 0x10)
        return QChar(Unknown);
    if (code < 0x20)
        return QChar(u' ');
    if (code < LeftArrowCode)
        return QChar(static_cast<char16_t>(code));
    if (code == LeftArrowCode)
        return QChar(LeftArrow);
    if (code < KatakanaFirstCode)
        return QChar(u' ');
    if (code <= KatakanaLastCode)
        return QChar(static_cast<char16_t>(FirstKatakana + (code - KatakanaFirstCode)));
    return QChar(Rom[code - 0xE0]);
}

std::optional<std::uint8_t> DisplayCodeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u <= 0x7E)
        return static_cast<std::uint8_t>(u);
    if (u == LeftArrow)
        return LeftArrowCode;
    if (u >= FirstKatakana && u <= FirstKatakana + (KatakanaLastCode - KatakanaFirstCode))
        return static_cast<std::uint8_t>(KatakanaFirstCode + (u - FirstKatakana));
    if (u == Unknown)
        return std::nullopt;
    const auto* found = std::find(std::begin(Rom), std::end(Rom), u);
    if (found == std::end(Rom))
        return std::nullopt;
    return static_cast<std::uint8_t>(0xE0 + (found - std::begin(Rom)));
}

DisplayLineBytes DisplayLineBytesOf(const QString& text)
{
    DisplayLineBytes line;
    const int length = std::min<int>(static_cast<int>(text.size()), ConfigImage::LineLength);
    for (int i = 0; i < length; ++i) {
        const std::optional<std::uint8_t> code = DisplayCodeOf(text.at(i));
        const bool mark = i == 0 && code == ConfigImage::DefaultTextMark;
        if (!code || mark) {
            line.refusedAt = i;
            line.refused = text.at(i);
            line.markFirst = mark;
            line.bytes.clear();
            return line;
        }
        line.bytes.push_back(*code);
    }
    line.ok = true;
    return line;
}

QString DisplayLineTextOf(ByteView bytes)
{
    QString text;
    for (const std::uint8_t byte : bytes)
        text += DisplayCharacterOf(byte);
    return text;
}
