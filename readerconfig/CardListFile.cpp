#include "readerconfig/CardListFile.h"

#include "link/ByteText.h"

#include <algorithm>
#include <vector>

namespace {

// The hex digits, and only these: no other script's digits, whatever the
// locale says.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t';
}

// A character as the user is shown it: itself when it is printable ASCII,
// otherwise its code.
QString Shown(char c)
{
    const auto code = static_cast<unsigned char>(c);
    if (code > 0x20 && code < 0x7F)
        return QStringLiteral("\"%1\"").arg(QLatin1Char(c));
    const QString hex =
        QStringLiteral("0x") + QString::number(code, 16).rightJustified(2, u'0').toUpper();
    return code == 0 ? QStringLiteral("a NUL byte (0x00)") : QStringLiteral("the character ") + hex;
}

struct LineParse {
    bool ok = false;
    int column = 0;
    QString error;
    QString box;
};

// One line's UID as a box's text, or why it is refused and where.
LineParse ParseUidLine(const QByteArray& line)
{
    LineParse parse;
    std::vector<std::uint8_t> bytes;
    int pending = -1; // the high digit of a byte begun
    int pendingColumn = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const int column = static_cast<int>(i) + 1;
        if (IsSeparator(c))
            continue;
        const int value = HexValue(c);
        if (value < 0) {
            parse.column = column;
            parse.error = Shown(c) + QStringLiteral(" is not a hex digit");
            return parse;
        }
        if (pending < 0) {
            if (bytes.size() == ConfigImage::SlotSize) {
                parse.column = column;
                parse.error =
                    QStringLiteral("a UID of more than %1 bytes").arg(ConfigImage::SlotSize);
                return parse;
            }
            pending = value;
            pendingColumn = column;
            continue;
        }
        bytes.push_back(static_cast<std::uint8_t>(pending * 16 + value));
        pending = -1;
    }
    if (pending >= 0) {
        parse.column = pendingColumn;
        parse.error = QStringLiteral("odd number of hex digits");
        return parse;
    }
    parse.box = bytes.empty() ? QString() : BytesToHex(bytes, static_cast<int>(bytes.size()), true);
    parse.ok = true;
    return parse;
}

// The file's lines, without their line ends (LF, CR LF or CR) and without a
// byte-order mark before the first; the line end after the last line starts
// no line of its own.
std::vector<QByteArray> SplitLines(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    std::vector<QByteArray> lines;
    QByteArray line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        lines.push_back(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.push_back(line);
    return lines;
}

bool IsBlank(const QByteArray& line)
{
    return std::all_of(line.begin(), line.end(), IsSeparator);
}

// A box's text in one form whatever its spacing, to compare cards by.
QString CardKey(const QString& box)
{
    return RemoveSpaces(box).toUpper();
}

} // namespace

QString CardListText(const SlotTexts& boxes)
{
    QString text;
    for (const QString& box : boxes)
        text += box.trimmed() + QLatin1Char('\n');
    return text;
}

CardListParse ParseCardList(const QByteArray& bytes)
{
    CardListParse parse;
    const std::vector<QByteArray> lines = SplitLines(bytes);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        parse.line = static_cast<int>(i) + 1;
        if (IsBlank(lines[i]))
            continue;
        if (i >= ConfigImage::SlotCount) {
            parse.error = QStringLiteral("more than %1 UIDs").arg(ConfigImage::SlotCount);
            return parse;
        }
        const LineParse line = ParseUidLine(lines[i]);
        if (!line.ok) {
            parse.column = line.column;
            parse.error = line.error;
            return parse;
        }
        parse.boxes[i] = line.box;
    }
    parse.line = 0;
    parse.ok = true;
    return parse;
}

int CardCount(const SlotTexts& boxes)
{
    return static_cast<int>(std::count_if(
        boxes.begin(), boxes.end(), [](const QString& box) { return !CardKey(box).isEmpty(); }));
}

int CardsRemoved(const SlotTexts& now, const SlotTexts& next)
{
    int removed = 0;
    for (const QString& card : now) {
        const QString key = CardKey(card);
        if (key.isEmpty())
            continue;
        const bool kept = std::any_of(next.begin(), next.end(),
                                      [&key](const QString& box) { return CardKey(box) == key; });
        removed += kept ? 0 : 1;
    }
    return removed;
}
