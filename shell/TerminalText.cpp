#include "shell/TerminalText.h"

namespace {

constexpr int BytesPerDumpLine = 16;
// 16 groups of "XX ", three spaces, 16 characters, CR LF.
constexpr qsizetype DumpLineLength = BytesPerDumpLine * 3 + 3 + BytesPerDumpLine + 2;

QChar DumpColumnChar(std::uint8_t byte)
{
    return byte < 32 ? QLatin1Char('.') : QChar(static_cast<char16_t>(byte));
}

QString FormatHex(ByteView bytes)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    const auto count = static_cast<qsizetype>(bytes.size());
    QString text;
    text.reserve((count / BytesPerDumpLine) * DumpLineLength + (count % BytesPerDumpLine) * 3 + 2);

    for (qsizetype i = 0; i < count; ++i) {
        const std::uint8_t byte = bytes[static_cast<std::size_t>(i)];
        text += QLatin1Char(Digits[byte >> 4]);
        text += QLatin1Char(Digits[byte & 0x0F]);
        text += QLatin1Char(' ');
        if ((i + 1) % BytesPerDumpLine == 0) {
            text += QLatin1String("   ");
            for (qsizetype j = i + 1 - BytesPerDumpLine; j <= i; ++j)
                text += DumpColumnChar(bytes[static_cast<std::size_t>(j)]);
            text += QLatin1String("\r\n");
        }
    }
    text += QLatin1String("\r\n");
    return text;
}

} // namespace

QString FormatTerminalText(ByteView bytes, bool asciiMode)
{
    if (asciiMode)
        return QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()),
                                   static_cast<qsizetype>(bytes.size()));
    return FormatHex(bytes);
}
