#include "link/ByteText.h"

#include <algorithm>

QString RemoveSpaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            out.append(c);
    }
    return out;
}

void FilterHexKey(std::int16_t& keyCode)
{
    const bool digit = keyCode >= 48 && keyCode <= 57;
    const bool upper = keyCode >= 65 && keyCode <= 70;
    const bool lower = keyCode >= 97 && keyCode <= 102;
    const bool passes = digit || upper || lower || keyCode == 8 || keyCode == 120;
    if (!passes)
        keyCode = 0;
    else if (lower)
        keyCode = static_cast<std::int16_t>(keyCode - 32);
}

namespace {
int DigitValue(QChar c)
{
    const int code = c.unicode();
    return code < 65 ? code - 48 : code - 55;
}
} // namespace

std::int16_t HexPairToByte(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar high = text.size() == 1 ? QLatin1Char('0') : text.at(0);
    const QChar low = text.size() == 1 ? text.at(0) : text.at(1);
    // Characters far outside Latin-1 would overflow 16 bits; they are as
    // invalid as any other non-hex character, so they saturate instead.
    const int value = 16 * DigitValue(high) + DigitValue(low);
    return static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
}

QString BytesToHex(ByteView bytes, int count, bool spaced)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    const int n = std::clamp(count, 0, static_cast<int>(bytes.size()));
    QString out;
    out.reserve(n * (spaced ? 3 : 2));
    for (int i = 0; i < n; ++i) {
        out.append(QLatin1Char(digits[bytes[i] >> 4]));
        out.append(QLatin1Char(digits[bytes[i] & 0x0F]));
        if (spaced)
            out.append(QLatin1Char(' '));
    }
    return out;
}

QString BytesToAscii(ByteView bytes, int count, bool spaced)
{
    const int n = std::clamp(count, 0, static_cast<int>(bytes.size()));
    QString out;
    out.reserve(n * (spaced ? 2 : 1));
    for (int i = 0; i < n; ++i) {
        out.append(bytes[i] < 32 ? QLatin1Char('.') : QLatin1Char(static_cast<char>(bytes[i])));
        if (spaced)
            out.append(QLatin1Char(' '));
    }
    return out;
}
