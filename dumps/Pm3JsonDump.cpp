// Proxmark3 JSON dumps of the Ultralight family:
//   {"Created": ..., "FileType": "mfu",
//    "Card": {"UID": "04A1B2D4E5F607", "Version": ..., "TBO_0": ..., "TBO_1": ...,
//             "Signature": ..., "Counter0": ..., "Tearing0": ..., ... "Tearing2": ...},
//    "blocks": {"0": "04A1B2C3", ...}}
// every value a hex string, one block a page (the other tool's fileutils.c,
// its mfu JSON writer).
#include "dumps/DumpHex.h"
#include "dumps/DumpLayouts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <vector>

namespace {

constexpr int LongestQuotedValue = 40; // characters of a bad value shown in a message
const QString FileTypeKey = QStringLiteral("FileType");
const QString CardKey = QStringLiteral("Card");
const QString BlocksKey = QStringLiteral("blocks");
const QString OurFileType = QStringLiteral("mfu");

// The "Card" fields beyond the UID, in the order the other tool writes them,
// with their sizes in bytes.
struct CardField {
    const char* key;
    std::size_t bytes;
    std::vector<std::uint8_t> DumpFacts::*simple;
    int counter; // 0-2 with tearing false: Counter<n>; with tearing true: Tearing<n>; -1: simple
    bool tearing;
};

constexpr CardField CardFields[] = {
    {"Version", 8, &DumpFacts::version, -1, false},
    {"TBO_0", 2, &DumpFacts::tbo0, -1, false},
    {"TBO_1", 1, &DumpFacts::tbo1, -1, false},
    {"Signature", 32, &DumpFacts::signature, -1, false},
    {"Counter0", 3, nullptr, 0, false},
    {"Tearing0", 1, nullptr, 0, true},
    {"Counter1", 3, nullptr, 1, false},
    {"Tearing1", 1, nullptr, 1, true},
    {"Counter2", 3, nullptr, 2, false},
    {"Tearing2", 1, nullptr, 2, true},
};

// The facts' bytes a field stands for (Facts: DumpFacts, const or not).
template <typename Facts>
auto& FieldOf(Facts& facts, const CardField& field)
{
    if (field.simple)
        return facts.*field.simple;
    auto& counter = facts.counters[static_cast<std::size_t>(field.counter)];
    return field.tearing ? counter.tearing : counter.value;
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

// Why the keys of "blocks" are not exactly "0" to "count-1"; empty when they are.
QString BlockNumberingProblem(const QJsonObject& blocks)
{
    int highest = -1;
    for (const QString& key : blocks.keys()) {
        bool isNumber = false;
        const int page = key.toInt(&isNumber);
        if (!isNumber || page < 0 || QString::number(page) != key)
            return QStringLiteral("a block named \"%1\"; blocks are numbered from 0")
                .arg(ShownValue(key));
        highest = std::max(highest, page);
    }
    for (int page = 0; page <= highest; ++page)
        if (!blocks.contains(QString::number(page)))
            return QStringLiteral("block %1 is missing, though blocks up to %2 are there")
                .arg(page)
                .arg(highest);
    return {};
}

// The raw text of the JSON string that starts at at (a '"'), quotes and
// escapes as written; at moves past it.
QByteArray RawString(const QByteArray& bytes, qsizetype& at)
{
    const qsizetype start = at++;
    while (at < bytes.size() && bytes[at] != '"')
        at += bytes[at] == '\\' ? 2 : 1;
    ++at;
    return bytes.mid(start, at - start);
}

// The block named twice in "blocks" (QJsonDocument keeps the last of
// them without a word), or an empty string. bytes parse as a JSON object.
QString RepeatedBlock(const QByteArray& bytes)
{
    std::vector<char> open; // the containers around the scan: '{' or '['
    bool expectKey = false;
    bool inBlocks = false; // directly inside the top object's "blocks"
    QString topKey;        // the last key of the top object
    QStringList seen;
    for (qsizetype at = 0; at < bytes.size();) {
        const char c = bytes[at];
        if (c == '"') {
            const QByteArray raw = RawString(bytes, at);
            if (!expectKey)
                continue;
            expectKey = false;
            // Escapes decoded as the parser decodes them.
            const QString key = QJsonDocument::fromJson("[" + raw + "]").array().at(0).toString();
            if (open.size() == 1)
                topKey = key;
            if (inBlocks && open.size() == 2) {
                if (seen.contains(key))
                    return key;
                seen << key;
            }
            continue;
        }
        if (c == '{' || c == '[') {
            open.push_back(c);
            expectKey = c == '{';
            if (open.size() == 2)
                inBlocks = c == '{' && topKey == BlocksKey;
        } else if ((c == '}' || c == ']') && !open.empty()) {
            open.pop_back();
            if (open.size() < 2)
                inBlocks = false;
        } else if (c == ',') {
            expectKey = !open.empty() && open.back() == '{';
        }
        ++at;
    }
    return {};
}

// The known "Card" fields; one that is not hex of its size is left out with a note.
void ReadCardFields(const QJsonObject& card, LoadedDump& dump)
{
    for (const CardField& field : CardFields) {
        const QJsonValue value = card.value(QLatin1String(field.key));
        if (value.isUndefined())
            continue;
        std::vector<std::uint8_t> bytes;
        if (value.isString() && ParseHexRun(value.toString(), bytes)
            && bytes.size() == field.bytes) {
            FieldOf(dump.facts, field) = std::move(bytes);
            continue;
        }
        dump.notes << QStringLiteral("\"%1\" is not %2 bytes of hex (%3): left out")
                          .arg(QLatin1String(field.key))
                          .arg(field.bytes)
                          .arg(AsWritten(value));
    }
}

} // namespace

LoadedDump ReadPm3JsonDump(const QByteArray& bytes)
{
    const auto failed = [](int error, const QString& why) {
        return FailedDump(DumpFormat::Json, error, why);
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
    if (const QString twice = RepeatedBlock(bytes); !twice.isEmpty())
        return failed(DumpBadBlocks, QStringLiteral("block \"%1\" is in \"blocks\" twice: which "
                                                    "of them the card held is not known")
                                         .arg(ShownValue(twice)));

    LoadedDump dump;
    dump.format = DumpFormat::Json;
    dump.layout = QStringLiteral("Proxmark3 JSON");
    for (int page = 0; page < blocks.size(); ++page) {
        const QJsonValue block = blocks.value(QString::number(page));
        std::vector<std::uint8_t> pageBytes;
        if (!block.isString() || !ParseHexRun(block.toString(), pageBytes)
            || pageBytes.size() != DumpPageSize)
            return failed(
                DumpBadHex,
                QStringLiteral("block %1 is not 8 hex digits: %2").arg(page).arg(AsWritten(block)));
        dump.memory.Append(TagMemory(pageBytes));
    }
    const QJsonObject card = root.value(CardKey).toObject();
    ReadCardFields(card, dump);
    std::vector<std::uint8_t> uid;
    if (const QJsonValue field = card.value(QStringLiteral("UID")); field.isString()) {
        if (!ParseHexRun(field.toString(), uid))
            return failed(DumpBadHeader,
                          QStringLiteral("\"UID\" is not hex: %1").arg(AsWritten(field)));
    }
    if (const QString problem = UidFieldProblem(uid, dump.memory); !problem.isEmpty())
        return failed(DumpBadHeader, problem);
    if (const QString problem = VersionPagesProblem(dump.facts.version, blocks.size());
        !problem.isEmpty())
        return failed(DumpBadHeader, problem);
    return dump;
}

// Written by hand rather than through QJsonObject, which sorts its keys: the
// fields and the pages stay in the other tool's order ("0", "1", ... "10").
// Every value is a constant or hex digits, so nothing needs escaping.
QByteArray WritePm3JsonDump(const TagMemory& memory, const DumpFacts& facts)
{
    QString text = QStringLiteral("{\n"
                                  "    \"Created\": \"orvanta\",\n"
                                  "    \"FileType\": \"mfu\",\n"
                                  "    \"Card\": {\n"
                                  "        \"UID\": \"%1\"")
                       .arg(HexRunText(UidOfPages(memory)));
    for (const CardField& field : CardFields) {
        const std::vector<std::uint8_t>& value = FieldOf(facts, field);
        if (value.size() == field.bytes)
            text += QStringLiteral(",\n        \"%1\": \"%2\"")
                        .arg(QLatin1String(field.key), HexRunText(value));
    }
    text += QStringLiteral("\n    },\n    \"blocks\": {\n");
    const int pages = memory.Pages();
    for (int page = 0; page < pages; ++page) {
        const PageBytes bytes = memory.PageOrZeros(page);
        text += QStringLiteral("        \"%1\": \"%2\"%3\n")
                    .arg(page)
                    .arg(HexRunText(bytes.data(), bytes.size()))
                    .arg(page + 1 < pages ? QStringLiteral(",") : QString());
    }
    text += QStringLiteral("    }\n}\n");
    return text.toLatin1();
}
