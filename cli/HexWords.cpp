#include "cli/HexWords.h"

#include "dumps/DumpHex.h"
#include "tags/HexDigits.h"

#include <QString>

#include <string_view>

std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& text)
{
    // Separators stand between bytes only: each run between them is whole bytes.
    std::vector<std::uint8_t> bytes;
    QString run;
    const QString all = QString::fromStdString(text) + QLatin1Char(' ');
    for (const QChar c : all) {
        if (c != u' ' && c != u':' && c != u'-') {
            run += c;
            continue;
        }
        std::vector<std::uint8_t> part;
        if (!run.isEmpty() && !ParseHexRun(run, part))
            return std::nullopt;
        bytes.insert(bytes.end(), part.begin(), part.end());
        run.clear();
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

std::string CompactHex(const std::uint8_t* data, std::size_t count)
{
    std::string out;
    for (std::size_t i = 0; i < count; ++i)
        out += HexByte(data[i]);
    return out;
}

std::optional<long> ParseNumber(const std::string& text, long low, long high)
{
    // Digits only after the prefix: no sign, no blank, no second "0x" (all
    // of which strtol would take).
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string_view digits = std::string_view(text).substr(hex ? 2 : 0);
    if (digits.empty() || digits.size() > 16)
        return std::nullopt;
    long value = 0;
    for (const char c : digits) {
        const int digit = c >= '0' && c <= '9'          ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                        : -1;
        if (digit < 0)
            return std::nullopt;
        value = value * (hex ? 16 : 10) + digit;
        if (value > high)
            return std::nullopt;
    }
    if (value < low)
        return std::nullopt;
    return value;
}
