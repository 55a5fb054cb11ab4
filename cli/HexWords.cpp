#include "cli/HexWords.h"

#include "dumps/DumpHex.h"
#include "tags/HexDigits.h"

#include <QString>

#include <cerrno>
#include <cstdlib>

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
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ')
        return std::nullopt;
    errno = 0;
    char* end = nullptr;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const long value = std::strtol(text.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    if (errno != 0 || end == text.c_str() + (hex ? 2 : 0) || *end != '\0' || value < low
        || value > high)
        return std::nullopt;
    return value;
}
