#include "readerconfig/CardListFile.h"

#include "link/ByteText.h"

#include <QStringList>

namespace {
bool IsHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
}

// One line as a box's text, or the reason it is refused.
bool ParseUidLine(const QString& line, QString& box, QString& error)
{
    const QString hex = RemoveSpaces(line).toUpper();
    for (QChar c : hex) {
        if (!IsHexDigit(c)) {
            error = QStringLiteral("\"%1\" is not a hex digit").arg(c);
            return false;
        }
    }
    if (hex.size() % 2 != 0) {
        error = QStringLiteral("odd number of hex digits");
        return false;
    }
    if (hex.size() / 2 > ConfigImage::SlotSize) {
        error = QStringLiteral("a UID of more than %1 bytes").arg(ConfigImage::SlotSize);
        return false;
    }
    ByteBuffer bytes;
    for (qsizetype j = 0; j < hex.size(); j += 2)
        bytes.push_back(static_cast<std::uint8_t>(HexPairToByte(hex.mid(j, 2))));
    box = BytesToHex(bytes, static_cast<int>(bytes.size()), true);
    return true;
}
} // namespace

QString CardListText(const SlotTexts& boxes)
{
    QString text;
    for (const QString& box : boxes)
        text += box.trimmed() + QLatin1Char('\n');
    return text;
}

CardListParse ParseCardList(const QString& text)
{
    CardListParse parse;
    QStringList lines = QString(text)
                            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                            .split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end after the last line
    for (int i = 0; i < lines.size(); ++i) {
        parse.line = i + 1;
        const QString& line = lines[i];
        if (RemoveSpaces(line).trimmed().isEmpty())
            continue;
        if (i >= ConfigImage::SlotCount) {
            parse.error = QStringLiteral("more than %1 UIDs").arg(ConfigImage::SlotCount);
            return parse;
        }
        if (!ParseUidLine(line.trimmed(), parse.boxes[static_cast<std::size_t>(i)], parse.error))
            return parse;
    }
    parse.line = 0;
    parse.ok = true;
    return parse;
}
