// The two layouts of a dump: raw pages, and the JSON object with one hex
// string a page.
#include "dumps/DumpFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

namespace {

constexpr int LongestQuotedValue = 40; // characters of a bad value shown in a message
const QString FileTypeKey = QStringLiteral("FileType");
const QString BlocksKey = QStringLiteral("blocks");
const QString OurFileType = QStringLiteral("mfu");

LoadedDump Failed(DumpFormat format, int error, const QString& why)
{
    LoadedDump dump;
    dump.format = format;
    dump.error = error;
    dump.why = why;
    return dump;
}

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool StartsAsJson(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (!IsJsonSpace(c))
            return c == '{';
    return false;
}

// A value as it stands in the file ("12 34" with its quotes, 12345678 without).
QString AsWritten(const QJsonValue& value)
{
    const QByteArray text = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    const QString inner = QString::fromUtf8(text.mid(1, text.size() - 2));
    return inner.size() <= LongestQuotedValue
               ? inner
               : inner.left(LongestQuotedValue) + QStringLiteral("...");
}

QString HexOf(const std::uint8_t* bytes, int count)
{
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), count).toHex().toUpper());
}

bool IsEightHexDigits(const QString& text)
{
    if (text.size() != 2 * DumpPageSize)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() && !(c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            return false;
    return true;
}

// Written by hand rather than through QJsonObject, which sorts its keys: the
// pages stay in page order ("0", "1", ... "10"), as the other tool writes
// them. Every value is a constant or hex digits, so nothing needs escaping.
QByteArray JsonBytes(const std::vector<std::uint8_t>& memory)
{
    // The UID: bytes 0-2 of page 0 (byte 3 is a check byte), then page 1.
    std::uint8_t uid[7];
    std::copy_n(memory.begin(), 3, uid);
    std::copy_n(memory.begin() + DumpPageSize, 4, uid + 3);

    QString text = QStringLiteral("{\n"
                                  "    \"Created\": \"orvanta\",\n"
                                  "    \"FileType\": \"mfu\",\n"
                                  "    \"Card\": {\n"
                                  "        \"UID\": \"%1\"\n"
                                  "    },\n"
                                  "    \"blocks\": {\n")
                       .arg(HexOf(uid, 7));
    const int pages = static_cast<int>(memory.size()) / DumpPageSize;
    for (int page = 0; page < pages; ++page) {
        text += QStringLiteral("        \"%1\": \"%2\"%3\n")
                    .arg(page)
                    .arg(HexOf(memory.data() + page * DumpPageSize, DumpPageSize))
                    .arg(page + 1 < pages ? QStringLiteral(",") : QString());
    }
    text += QStringLiteral("    }\n}\n");
    return text.toLatin1();
}

LoadedDump ParseRaw(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    if (size == 0)
        return Failed(DumpFormat::Raw, DumpBadSize, QStringLiteral("the file is empty"));
    if (size % DumpPageSize != 0)
        return Failed(DumpFormat::Raw, DumpBadSize,
                      QStringLiteral("the file holds %1 bytes, not whole 4-byte pages").arg(size));
    if (size > DumpMaxPages * DumpPageSize)
        return Failed(DumpFormat::Raw, DumpBadSize,
                      QStringLiteral("the file holds %1 pages, more than the %2 of any tag")
                          .arg(size / DumpPageSize)
                          .arg(DumpMaxPages));
    LoadedDump dump;
    dump.format = DumpFormat::Raw;
    dump.memory.assign(bytes.begin(), bytes.end());
    return dump;
}

// Why the keys of "blocks" are not exactly "0" to "count-1"; empty when they are.
QString BlockNumberingProblem(const QJsonObject& blocks)
{
    int highest = -1;
    for (const QString& key : blocks.keys()) {
        bool isNumber = false;
        const int page = key.toInt(&isNumber);
        if (!isNumber || page < 0 || QString::number(page) != key)
            return QStringLiteral("a block named \"%1\"; blocks are numbered from 0").arg(key);
        highest = std::max(highest, page);
    }
    for (int page = 0; page <= highest; ++page)
        if (!blocks.contains(QString::number(page)))
            return QStringLiteral("block %1 is missing, though blocks up to %2 are there")
                .arg(page)
                .arg(highest);
    return {};
}

LoadedDump ParseJson(const QByteArray& bytes)
{
    const auto failed = [](int error, const QString& why) {
        return Failed(DumpFormat::Json, error, why);
    };
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject())
        return failed(DumpNotJson, QStringLiteral("the file is not valid JSON: %1 at byte %2")
                                       .arg(parse.errorString())
                                       .arg(parse.offset));
    const QJsonObject root = document.object();

    const QJsonValue fileType = root.value(FileTypeKey);
    if (fileType.isUndefined())
        return failed(DumpOtherFileType, QStringLiteral("the file has no \"FileType\""));
    if (fileType.toString() != OurFileType)
        return failed(DumpOtherFileType,
                      QStringLiteral("a dump of another file type: %1").arg(AsWritten(fileType)));

    const QJsonValue blocksValue = root.value(BlocksKey);
    if (blocksValue.isUndefined())
        return failed(DumpBadBlocks, QStringLiteral("the file has no \"blocks\""));
    if (!blocksValue.isObject())
        return failed(DumpBadBlocks, QStringLiteral("\"blocks\" is not a set of numbered pages"));
    const QJsonObject blocks = blocksValue.toObject();
    if (blocks.isEmpty())
        return failed(DumpBadBlocks, QStringLiteral("\"blocks\" holds no pages"));
    if (blocks.size() > DumpMaxPages)
        return failed(DumpBadBlocks,
                      QStringLiteral("the file holds %1 blocks, more than the %2 of any tag")
                          .arg(blocks.size())
                          .arg(DumpMaxPages));
    const QString numbering = BlockNumberingProblem(blocks);
    if (!numbering.isEmpty())
        return failed(DumpBadBlocks, numbering);

    LoadedDump dump;
    dump.format = DumpFormat::Json;
    for (int page = 0; page < blocks.size(); ++page) {
        const QJsonValue block = blocks.value(QString::number(page));
        if (!block.isString() || !IsEightHexDigits(block.toString()))
            return failed(
                DumpBadHex,
                QStringLiteral("block %1 is not 8 hex digits: %2").arg(page).arg(AsWritten(block)));
        const QByteArray pageBytes = QByteArray::fromHex(block.toString().toLatin1());
        dump.memory.insert(dump.memory.end(), pageBytes.begin(), pageBytes.end());
    }
    return dump;
}

} // namespace

QString DumpMemoryProblem(DumpFormat format, const std::vector<std::uint8_t>& memory)
{
    const std::size_t size = memory.size();
    if (size == 0)
        return QStringLiteral("there are no pages to save");
    if (size % DumpPageSize != 0)
        return QStringLiteral("%1 bytes are not whole 4-byte pages").arg(size);
    if (size > std::size_t{DumpMaxPages} * DumpPageSize)
        return QStringLiteral("%1 pages are more than the %2 of any tag")
            .arg(size / DumpPageSize)
            .arg(DumpMaxPages);
    if (format == DumpFormat::Json && size < 2 * DumpPageSize)
        return QStringLiteral("a JSON dump needs pages 0 and 1, which hold the UID");
    return {};
}

QByteArray DumpBytes(DumpFormat format, const std::vector<std::uint8_t>& memory)
{
    if (!DumpMemoryProblem(format, memory).isEmpty())
        return {};
    if (format == DumpFormat::Json)
        return JsonBytes(memory);
    return QByteArray(reinterpret_cast<const char*>(memory.data()),
                      static_cast<qsizetype>(memory.size()));
}

LoadedDump ParseDump(const QByteArray& bytes)
{
    return StartsAsJson(bytes) ? ParseJson(bytes) : ParseRaw(bytes);
}
