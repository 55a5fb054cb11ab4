#include "dumps/DumpHex.h"

#include "text/HexText.h"

int HexDigitValue(QChar c)
{
    return HexDigitValue(static_cast<char32_t>(c.unicode()));
}

// A character outside ASCII becomes bytes of 0x80 and above in UTF-8, which
// are no digits: refused as the QString would be.
bool ParseHexRun(QStringView text, std::vector<std::uint8_t>& bytes)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() != text.size()) {
        bytes.clear();
        return false;
    }
    return ParseHexRun(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                       bytes);
}

bool ParseSpacedHex(QStringView text, std::vector<std::uint8_t>& bytes)
{
    const QByteArray utf8 = text.toUtf8();
    if (utf8.size() != text.size()) {
        bytes.clear();
        return false;
    }
    return ParseSpacedHex(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())),
                          bytes);
}

QString HexRunText(const std::uint8_t* bytes, std::size_t count)
{
    return QString::fromStdString(CompactHex(bytes, count));
}

QString SpacedHexText(const std::uint8_t* bytes, std::size_t count)
{
    return QString::fromStdString(SpacedHex(bytes, count));
}
