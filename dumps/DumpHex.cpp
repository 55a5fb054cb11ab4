#include "dumps/DumpHex.h"

#include "tags/HexDigits.h"

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

namespace {

// The byte of two hex digits, or -1.
int PairValue(QChar high, QChar low)
{
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

} // namespace

bool ParseHexRun(QStringView text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int value = PairValue(text[i], text[i + 1]);
        if (value < 0) {
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

bool ParseSpacedHex(QStringView text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    // "XX", then " XX" for every further byte: 3n - 1 characters.
    if (text.size() < 2 || (text.size() + 1) % 3 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); i += 3) {
        const int value = PairValue(text[i], text[i + 1]);
        if (value < 0 || (i + 2 < text.size() && text[i + 2] != QLatin1Char(' '))) {
            bytes.clear();
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return true;
}

QString HexRunText(const std::uint8_t* bytes, std::size_t count)
{
    QString text;
    for (std::size_t i = 0; i < count; ++i)
        text += QString::fromStdString(HexByte(bytes[i]));
    return text;
}

QString SpacedHexText(const std::uint8_t* bytes, std::size_t count)
{
    return QString::fromStdString(SpacedHex(bytes, count));
}
