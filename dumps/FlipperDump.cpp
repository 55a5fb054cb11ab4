// Flipper Zero NFC files of the Ultralight family, as its
// documentation/file_formats/NfcFileFormats.md defines them ("NTAG/Ultralight"):
//
//   Filetype: Flipper NFC device
//   Version: 4
//   Device type: NTAG/Ultralight        (versions 2-3: the type itself, "NTAG216")
//   UID: 04 85 90 54 12 98 23
//   ATQA: 00 44                         (version 2: least significant byte first)
//   SAK: 00
//   Data format version: 2
//   NTAG/Ultralight type: NTAG216
//   Signature: <32 bytes>               (READ_SIG)
//   Mifare version: <8 bytes>           (GET_VERSION)
//   Counter 0: 0                        (decimal)
//   Tearing 0: 00                       (and Counter 1-2, Tearing 1-2)
//   Pages total: 231
//   Pages read: 231
//   Page 0: 04 85 92 9B                 (one line a page, 0 to Pages total - 1)
//   Failed authentication attempts: 0
//
// Lines starting with '#' are comments. The firmware's loader needs the
// signature, the version, the counters, the page counts and the pages, so a
// save writes what this board cannot read as the firmware writes it for a
// tag that has none: zeros.
#include "dumps/DumpHex.h"
#include "dumps/DumpLayouts.h"

#include <QHash>
#include <QList>

#include <array>

namespace {

const QString FileTypeLine = QStringLiteral("Filetype: Flipper NFC device");
const QString UltralightDevice = QStringLiteral("NTAG/Ultralight");
constexpr int OldestVersion = 2; // version 1 is deprecated, its ATQA order undefined
constexpr int NewestVersion = 4;
constexpr std::uint32_t LargestCounter = 0xFFFFFF; // 24 bits

// The concrete types by size, as the firmware names them.
struct FlipperType {
    const char* name;
    int pagesTotal;
    int pagesRead; // what a read without a key gives; the Ultralight C's key pages never
};
constexpr FlipperType FlipperTypes[] = {
    {"Mifare Ultralight", 16, 16},
    {"Mifare Ultralight 11", 20, 20},
    {"Mifare Ultralight 21", 41, 41},
    {"NTAG203", 42, 42},
    {"NTAG213", 45, 45},
    {"Mifare Ultralight C", 48, 44},
    {"NTAG215", 135, 135},
    {"NTAG216", 231, 231},
};
// Device types of files older than version 4 that hold a tag of this family.
const char* const OldUltralightDevices[] = {
    "Mifare Ultralight",
    "Mifare Ultralight 11",
    "Mifare Ultralight 21",
    "Mifare Ultralight C",
    "NTAG203",
    "NTAG213",
    "NTAG215",
    "NTAG216",
    "NTAG I2C 1K",
    "NTAG I2C 2K",
    "NTAG I2C Plus 1K",
    "NTAG I2C Plus 2K",
};

struct Field {
    QString value;
    int line = 0;
};

using Fields = QHash<QString, Field>;

// The "key: value" lines, or the reason they are not.
struct ParsedLines {
    Fields fields;
    QString problem;
};

ParsedLines SplitLines(const QString& text)
{
    ParsedLines parsed;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            parsed.problem = QStringLiteral("line %1 is not \"name: value\": %2")
                                 .arg(i + 1)
                                 .arg(ShownValue(line));
            return parsed;
        }
        const QString key = line.left(colon).trimmed();
        if (parsed.fields.contains(key)) {
            parsed.problem = QStringLiteral("line %1 names \"%2\" again (first on line %3)")
                                 .arg(i + 1)
                                 .arg(ShownValue(key))
                                 .arg(parsed.fields[key].line);
            return parsed;
        }
        parsed.fields.insert(key, {line.mid(colon + 1).trimmed(), i + 1});
    }
    return parsed;
}

// A decimal number of at most limit, or nullopt.
std::optional<std::uint32_t> Decimal(const QString& text, std::uint32_t limit)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > limit)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// The bytes of a spaced hex field of size bytes; a field that is there but
// not such hex is left out with a note.
void ReadHexFact(const Fields& fields, const QString& key, std::size_t size,
                 std::vector<std::uint8_t>& fact, LoadedDump& dump)
{
    const auto found = fields.constFind(key);
    if (found == fields.constEnd())
        return;
    std::vector<std::uint8_t> bytes;
    if (ParseSpacedHex(found->value, bytes) && bytes.size() == size) {
        fact = std::move(bytes);
        return;
    }
    dump.notes << QStringLiteral("\"%1\" (line %2) is not %3 hex bytes: left out")
                      .arg(key)
                      .arg(found->line)
                      .arg(size);
}

void ReadFacts(const Fields& fields, int version, LoadedDump& dump)
{
    DumpFacts& facts = dump.facts;
    ReadHexFact(fields, QStringLiteral("ATQA"), 2, facts.atqa, dump);
    if (version == 2)
        std::reverse(facts.atqa.begin(), facts.atqa.end());
    ReadHexFact(fields, QStringLiteral("SAK"), 1, facts.sak, dump);
    ReadHexFact(fields, QStringLiteral("Signature"), 32, facts.signature, dump);
    ReadHexFact(fields, QStringLiteral("Mifare version"), 8, facts.version, dump);
    for (int i = 0; i < 3; ++i) {
        DumpFacts::Counter& counter = facts.counters[static_cast<std::size_t>(i)];
        ReadHexFact(fields, QStringLiteral("Tearing %1").arg(i), 1, counter.tearing, dump);
        const QString key = QStringLiteral("Counter %1").arg(i);
        if (const auto found = fields.constFind(key); found != fields.constEnd()) {
            if (const auto value = Decimal(found->value, LargestCounter))
                counter.value = {static_cast<std::uint8_t>(*value),
                                 static_cast<std::uint8_t>(*value >> 8),
                                 static_cast<std::uint8_t>(*value >> 16)};
            else
                dump.notes << QStringLiteral("\"%1\" (line %2) is not a 24-bit count: left out")
                                  .arg(key)
                                  .arg(found->line);
        }
    }
    if (const auto found = fields.constFind(QStringLiteral("Failed authentication attempts"));
        found != fields.constEnd())
        facts.failedAuthentications = Decimal(found->value, 0xFFFFFFFF);
}

// Why the device type is not a tag of this family; empty when it is.
QString DeviceProblem(const QString& device, int version)
{
    if (device == QLatin1String("UID") || device == QLatin1String("ISO14443-3A"))
        return QStringLiteral("the file holds only a card's UID (device type %1), no pages")
            .arg(ShownValue(device));
    if (version >= 4 ? device == UltralightDevice
                     : std::any_of(std::begin(OldUltralightDevices), std::end(OldUltralightDevices),
                                   [&](const char* name) { return device == QLatin1String(name); }))
        return {};
    return QStringLiteral("a file of another kind of card (device type %1), not of a tag of the "
                          "Ultralight family")
        .arg(ShownValue(device));
}

// Why the type named has another number of pages in total; empty when it
// fits or is not a type of the table.
QString TypePagesProblem(const QString& type, int total)
{
    // "Mifare Ultralight" also names a tag of this family the firmware could not
    // tell the size of: only the others fix the count.
    for (const FlipperType& known : FlipperTypes) {
        if (type == QLatin1String(known.name) && known.pagesTotal != FlipperTypes[0].pagesTotal
            && total != known.pagesTotal)
            return QStringLiteral("the file names the type %1, which has %2 pages, but %3 in total")
                .arg(ShownValue(type))
                .arg(known.pagesTotal)
                .arg(total);
    }
    return {};
}

const FlipperType& TypeOfSize(int pages)
{
    for (const FlipperType& type : FlipperTypes)
        if (type.pagesRead == pages)
            return type;
    return FlipperTypes[0];
}

} // namespace

LoadedDump ReadFlipperDump(const QByteArray& bytes)
{
    const auto failed = [](int error, const QString& why) {
        return FailedDump(DumpFormat::Flipper, error, why);
    };
    const QString text = QString::fromUtf8(bytes);
    const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (firstLine != FileTypeLine)
        return failed(
            DumpOtherFileType,
            QStringLiteral("a Flipper file of another kind: %1").arg(ShownValue(firstLine)));
    const ParsedLines parsed = SplitLines(text);
    if (!parsed.problem.isEmpty())
        return failed(DumpBadHeader, parsed.problem);
    const Fields& fields = parsed.fields;
    const auto value = [&](const char* key) { return fields.value(QLatin1String(key)).value; };
    const auto missing = [&](const char* key) {
        return failed(DumpBadHeader,
                      QStringLiteral("the file has no \"%1\"").arg(QLatin1String(key)));
    };

    const auto version = Decimal(value("Version"), 1000);
    if (!version)
        return missing("Version");
    if (*version < OldestVersion || *version > NewestVersion)
        return failed(DumpBadHeader,
                      QStringLiteral("a file of version %1; versions %2 to %3 are read")
                          .arg(*version)
                          .arg(OldestVersion)
                          .arg(NewestVersion));
    if (!fields.contains(QStringLiteral("Device type")))
        return missing("Device type");
    const QString device = value("Device type");
    if (const QString problem = DeviceProblem(device, static_cast<int>(*version));
        !problem.isEmpty())
        return failed(DumpOtherFileType, problem);

    if (!fields.contains(QStringLiteral("Pages total")))
        return missing("Pages total");
    const auto total = Decimal(value("Pages total"), 100000);
    if (!total || *total == 0 || *total > DumpMaxPages)
        return failed(DumpBadBlocks,
                      QStringLiteral("\"Pages total: %1\" is not 1 to the %2 pages of any tag")
                          .arg(ShownValue(value("Pages total")))
                          .arg(DumpMaxPages));
    std::uint32_t read = *total;
    if (fields.contains(QStringLiteral("Pages read"))) {
        const auto named = Decimal(value("Pages read"), *total);
        if (!named)
            return failed(DumpBadBlocks,
                          QStringLiteral("\"Pages read: %1\" is not 0 to the %2 pages in total")
                              .arg(ShownValue(value("Pages read")))
                              .arg(*total));
        read = *named;
    }
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        if (!it.key().startsWith(QLatin1String("Page ")))
            continue;
        const auto number = Decimal(it.key().mid(5), 100000);
        if (!number || *number >= *total)
            return failed(DumpBadBlocks, QStringLiteral("line %1 is %2, past the %3 pages in total")
                                             .arg(it->line)
                                             .arg(ShownValue(it.key()))
                                             .arg(*total));
    }

    LoadedDump dump;
    dump.format = DumpFormat::Flipper;
    dump.layout = QStringLiteral("Flipper NFC, version %1").arg(*version);
    if (const QString type = value("NTAG/Ultralight type"); !type.isEmpty())
        dump.layout += QStringLiteral(", %1").arg(ShownValue(type));
    for (std::uint32_t page = 0; page < read; ++page) {
        const QString key = QStringLiteral("Page %1").arg(page);
        const auto found = fields.constFind(key);
        if (found == fields.constEnd())
            return failed(
                DumpBadBlocks,
                QStringLiteral("\"%1\" is missing, though %2 pages were read").arg(key).arg(read));
        std::vector<std::uint8_t> pageBytes;
        if (!ParseSpacedHex(found->value, pageBytes) || pageBytes.size() != DumpPageSize)
            return failed(DumpBadHex, QStringLiteral("\"%1\" (line %2) is not 4 hex bytes: %3")
                                          .arg(key)
                                          .arg(found->line)
                                          .arg(ShownValue(found->value)));
        dump.memory.Append(TagMemory(pageBytes));
    }
    dump.pages = static_cast<int>(*total);
    if (read == 0)
        return failed(DumpBadBlocks, QStringLiteral("\"Pages read: 0\": the file holds no pages"));

    ReadFacts(fields, static_cast<int>(*version), dump);
    std::vector<std::uint8_t> uid;
    if (fields.contains(QStringLiteral("UID")) && !ParseSpacedHex(value("UID"), uid))
        return failed(DumpBadHeader,
                      QStringLiteral("\"UID: %1\" is not hex bytes").arg(ShownValue(value("UID"))));
    if (const QString problem = UidFieldProblem(uid, dump.memory); !problem.isEmpty())
        return failed(DumpBadHeader, problem);
    const QString type = *version >= 4 ? value("NTAG/Ultralight type") : device;
    if (const QString problem = TypePagesProblem(type, static_cast<int>(*total));
        !problem.isEmpty())
        return failed(DumpBadHeader, problem);
    return dump;
}

QByteArray WriteFlipperDump(const TagMemory& memory, const DumpFacts& facts)
{
    const int pages = memory.Pages();
    const FlipperType& type = TypeOfSize(pages);
    const int total = std::max(pages, type.pagesRead == pages ? type.pagesTotal : pages);
    const auto hexOr = [](const std::vector<std::uint8_t>& bytes, std::size_t size,
                          std::vector<std::uint8_t> otherwise) {
        return SpacedHexText(bytes.size() == size ? bytes : otherwise);
    };
    // Every kind here answers ATQA 00 44, SAK 00 (their datasheets' ISO/IEC
    // 14443-3 activation sections).
    QString text = FileTypeLine
                   + QStringLiteral("\nVersion: 4\n"
                                    "Device type: NTAG/Ultralight\n"
                                    "UID: %1\n"
                                    "ATQA: %2\n"
                                    "SAK: %3\n"
                                    "Data format version: 2\n"
                                    "NTAG/Ultralight type: %4\n"
                                    "Signature: %5\n"
                                    "Mifare version: %6\n")
                         .arg(SpacedHexText(UidOfPages(memory)), hexOr(facts.atqa, 2, {0x00, 0x44}),
                              hexOr(facts.sak, 1, {0x00}), QLatin1String(type.name),
                              hexOr(facts.signature, 32, std::vector<std::uint8_t>(32)),
                              hexOr(facts.version, 8, std::vector<std::uint8_t>(8)));
    for (std::size_t i = 0; i < facts.counters.size(); ++i) {
        const std::vector<std::uint8_t>& value = facts.counters[i].value;
        const std::uint32_t count =
            value.size() == 3 ? value[0] | value[1] << 8 | value[2] << 16 : 0;
        text += QStringLiteral("Counter %1: %2\nTearing %1: %3\n")
                    .arg(i)
                    .arg(count)
                    .arg(hexOr(facts.counters[i].tearing, 1, {0x00}));
    }
    text += QStringLiteral("Pages total: %1\nPages read: %2\n").arg(total).arg(pages);
    // Pages the file counts but does not hold are written as zeros.
    for (int page = 0; page < total; ++page) {
        const PageBytes bytes = memory.PageOrZeros(page);
        text += QStringLiteral("Page %1: %2\n")
                    .arg(page)
                    .arg(SpacedHexText(bytes.data(), bytes.size()));
    }
    if (facts.failedAuthentications)
        text += QStringLiteral("Failed authentication attempts: %1\n")
                    .arg(*facts.failedAuthentications);
    return text.toUtf8();
}
