// Choosing the layout of a dump file, the bytes of each layout, and the file
// itself through the file layer.
#include "dumps/DumpFile.h"

#include "dumps/DumpHex.h"
#include "dumps/DumpLayouts.h"
#include "files/UserFile.h"
#include "text/ShownText.h"

#include <QFile>

#include <algorithm>

namespace {

constexpr int LongestShownValue = 40; // characters of file text quoted in a message
const QByteArray ByteOrderMark("\xEF\xBB\xBF");
const QByteArray FlipperStart("Filetype:");

// The MIFARE Ultralight C (MF0ICU2 datasheet, memory organisation): pages
// 0x00-0x2B answer READ; 0x2C-0x2F hold the 3DES key, which is written but
// never read. Other tools fill the key pages of their 48-page dumps with
// zeros (or with a key they knew).
constexpr int UltralightCWithKeyPages = 48;
constexpr int UltralightCReadablePages = 44;

bool IsJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool StartsAsJson(const QByteArray& text)
{
    for (const char c : text)
        if (!IsJsonSpace(c))
            return c == '{';
    return false;
}

// A tag of the Ultralight C read by a tool that lists its key pages: the
// readable pages, and a note of what was left out.
void LeaveOutKeyPages(LoadedDump& dump)
{
    if (dump.pages != UltralightCWithKeyPages)
        return;
    dump.pages = UltralightCReadablePages;
    if (dump.memory.Pages() <= UltralightCReadablePages)
        return;
    const TagMemory key = dump.memory.Pages(UltralightCReadablePages, dump.memory.Pages());
    const bool zeros =
        std::all_of(key.Bytes().begin(), key.Bytes().end(), [](std::uint8_t b) { return b == 0; });
    dump.notes << (zeros ? QStringLiteral("pages 44-47 (0x2C-0x2F), the Ultralight C's key, are "
                                          "never readable; the file's zeros there are left out")
                         : QStringLiteral("pages 44-47 (0x2C-0x2F) hold the Ultralight C's key, "
                                          "which is never readable; it is left out and never "
                                          "written"));
    dump.memory = dump.memory.Pages(0, UltralightCReadablePages);
}

// The first binary layout whose check bytes fit and whose pages follow
// whole; when none does, the first one's reason; nothing when no check
// bytes fit anywhere.
std::optional<LoadedDump> ParseBinary(const QByteArray& bytes)
{
    std::optional<LoadedDump> first;
    for (const Pm3Header header : Pm3HeadersFitting(bytes)) {
        LoadedDump dump = ReadPm3BinaryDump(bytes, header);
        if (dump.error == DumpOk)
            return dump;
        if (!first)
            first = std::move(dump);
    }
    return first;
}

// A text layout's reading, unless it failed where a binary one succeeds (a
// binary file may begin with "{" or "Filetype:" by chance).
LoadedDump TextOrBinary(LoadedDump text, const QByteArray& bytes)
{
    if (text.error == DumpOk)
        return text;
    std::optional<LoadedDump> binary = ParseBinary(bytes);
    return binary && binary->error == DumpOk ? std::move(*binary) : text;
}

// The reader of the layout the bytes are in.
LoadedDump ParseLayout(const QByteArray& bytes)
{
    const QByteArray text =
        bytes.startsWith(ByteOrderMark) ? bytes.mid(ByteOrderMark.size()) : bytes;
    if (StartsAsJson(text))
        return TextOrBinary(ReadPm3JsonDump(text), bytes);
    if (text.startsWith(FlipperStart))
        return TextOrBinary(ReadFlipperDump(text), bytes);
    if (std::optional<LoadedDump> binary = ParseBinary(bytes))
        return std::move(*binary);
    return ReadRawDump(bytes);
}

int DumpErrorOf(int fileResult)
{
    switch (fileResult) {
    case FileNotRegular:
        return DumpNotRegularFile;
    case FileTooLarge:
        return DumpTooLarge;
    default:
        return DumpCannotOpen;
    }
}

} // namespace

LoadedDump FailedDump(DumpFormat format, int error, const QString& why)
{
    LoadedDump dump;
    dump.format = format;
    dump.error = error;
    dump.why = why;
    return dump;
}

std::vector<std::uint8_t> UidOfPages(const TagMemory& memory)
{
    if (!memory.Has(1))
        return {};
    // SN0-SN2 before BCC0 in page 0, SN3-SN6 in page 1.
    const PageBytes first = *memory.Page(0);
    const PageBytes second = *memory.Page(1);
    return {first[0], first[1], first[2], second[0], second[1], second[2], second[3]};
}

QString UidFieldProblem(const std::vector<std::uint8_t>& field, const TagMemory& memory)
{
    const std::vector<std::uint8_t> uid = UidOfPages(memory);
    if (field.empty() || uid.empty() || field == uid)
        return {};
    return QStringLiteral("the UID field (%1) is not the UID of pages 0-1 (%2): which card the "
                          "file holds is not known")
        .arg(SpacedHexText(field), SpacedHexText(uid));
}

namespace {

// GET_VERSION's storage size byte (byte 6) of the kinds that answer it, and
// their pages: MF0ULx1 datasheet 8.5.2 (0B: 20 pages, 0E: 41), NTAG213/215/216
// datasheet 10.1 (0F: 45, 11: 135, 13: 231).
struct VersionSize {
    std::uint8_t productType; // byte 2: 03 MIFARE Ultralight, 04 NTAG
    std::uint8_t storageSize;
    int pages;
    const char* name;
};
constexpr VersionSize VersionSizes[] = {
    {0x03, 0x0B, 20, "MIFARE Ultralight EV1 (MF0UL11)"},
    {0x03, 0x0E, 41, "MIFARE Ultralight EV1 (MF0UL21)"},
    {0x04, 0x0F, 45, "NTAG213"},
    {0x04, 0x11, 135, "NTAG215"},
    {0x04, 0x13, 231, "NTAG216"},
};

} // namespace

QString VersionPagesProblem(const std::vector<std::uint8_t>& version, int pages)
{
    if (version.size() != 8)
        return {};
    for (const VersionSize& kind : VersionSizes) {
        // Fewer pages: a read the tag's password stopped. More: no such tag.
        if (version[2] == kind.productType && version[6] == kind.storageSize && pages > kind.pages)
            return QStringLiteral("the version (%1) is an %2's, which has %3 pages, not the %4 "
                                  "of the file")
                .arg(SpacedHexText(version), QLatin1String(kind.name))
                .arg(kind.pages)
                .arg(pages);
    }
    return {};
}

QString ShownValue(const QString& text)
{
    const QString shown =
        QString::fromStdString(EscapeControls(text.left(LongestShownValue + 1).toStdString()));
    return text.size() <= LongestShownValue ? shown
                                            : shown.left(LongestShownValue) + QStringLiteral("...");
}

LoadedDump ParseDump(const QByteArray& bytes)
{
    LoadedDump dump = ParseLayout(bytes);
    if (dump.error != DumpOk) {
        dump.memory = {};
        return dump;
    }
    const int held = dump.memory.Pages();
    if (dump.pages < held)
        dump.pages = held;
    LeaveOutKeyPages(dump);
    const int kept = dump.memory.Pages();
    if (kept < dump.pages)
        dump.notes
            << QStringLiteral("the file holds %1 of the tag's %2 pages").arg(kept).arg(dump.pages);
    return dump;
}

LoadedDump LoadDump(const QString& path)
{
    return LoadDump(QFile::encodeName(path).toStdString());
}

LoadedDump LoadDump(const std::string& path)
{
    std::string bytes;
    FileFacts facts;
    const int result = ReadUserFile(path, LargestDumpFile, bytes, &facts);
    if (result != FileOk)
        return FailedDump(DumpFormat::Raw, DumpErrorOf(result),
                          QString::fromStdString(DescribeFileResult(result, facts)));
    return ParseDump(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString DumpMemoryProblem(DumpFormat format, const TagMemory& memory)
{
    const int pages = memory.Pages();
    if (pages == 0)
        return QStringLiteral("there are no pages to save");
    if (pages > DumpMaxPages)
        return QStringLiteral("%1 pages are more than the %2 of any tag")
            .arg(pages)
            .arg(DumpMaxPages);
    if (format != DumpFormat::Raw && pages < 2)
        return QStringLiteral("%1 names the UID, which needs pages 0 and 1")
            .arg(QLatin1String(NameOfDumpFormat(format).name));
    if (format == DumpFormat::Pm3Binary && !Pm3BinaryCanFindPages(memory))
        return QStringLiteral("the check bytes of pages 0-2 are wrong, and by them a loader "
                              "finds where the pages start after the header: save raw pages or "
                              "JSON instead");
    return {};
}

QByteArray DumpBytes(DumpFormat format, const TagMemory& memory, const DumpFacts& facts)
{
    if (!DumpMemoryProblem(format, memory).isEmpty())
        return {};
    switch (format) {
    case DumpFormat::Json:
        return WritePm3JsonDump(memory, facts);
    case DumpFormat::Pm3Binary:
        return WritePm3BinaryDump(memory, facts);
    case DumpFormat::Flipper:
        return WriteFlipperDump(memory, facts);
    case DumpFormat::Raw:
        break;
    }
    return WriteRawDump(memory);
}

int SaveDump(const QString& path, DumpFormat format, const TagMemory& memory, QString& why,
             const DumpFacts& facts)
{
    return SaveDump(QFile::encodeName(path).toStdString(), format, memory, why, facts);
}

int SaveDump(const std::string& path, DumpFormat format, const TagMemory& memory, QString& why,
             const DumpFacts& facts)
{
    const QString problem = DumpMemoryProblem(format, memory);
    if (!problem.isEmpty()) {
        why = problem;
        return DumpBadSize;
    }
    const QByteArray bytes = DumpBytes(format, memory, facts);
    FileFacts fileFacts;
    const int result =
        SaveUserFile(path, std::string_view(bytes.constData(), bytes.size()), &fileFacts);
    if (result != FileOk) {
        why = QString::fromStdString(DescribeFileResult(result, fileFacts));
        return DumpCannotWrite;
    }
    why.clear();
    return DumpOk;
}

const std::vector<DumpFormatName>& DumpFormatNames()
{
    static const std::vector<DumpFormatName> names = {
        {DumpFormat::Json, "Proxmark3 JSON", "json"},
        {DumpFormat::Pm3Binary, "Proxmark3 binary with header", "bin"},
        {DumpFormat::Flipper, "Flipper NFC", "nfc"},
        {DumpFormat::Raw, "Raw pages", "bin"},
    };
    return names;
}

const DumpFormatName& NameOfDumpFormat(DumpFormat format)
{
    const auto& names = DumpFormatNames();
    return *std::find_if(names.begin(), names.end(),
                         [format](const DumpFormatName& name) { return name.format == format; });
}

DumpFormat DumpFormatForName(const QString& path, std::optional<DumpFormat> chosen)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString extension = dot > slash + 1 ? path.mid(dot + 1).toLower() : QString();
    const bool binaryChosen = chosen == DumpFormat::Raw || chosen == DumpFormat::Pm3Binary;
    if (extension == QLatin1String("bin"))
        return binaryChosen ? *chosen : DumpFormat::Raw;
    for (const DumpFormatName& name : DumpFormatNames()) {
        if (extension == QLatin1String(name.extension))
            return name.format;
    }
    return chosen.value_or(DumpFormat::Raw);
}

QString ProposedDumpFileName(DumpFormat format, const TagMemory& memory)
{
    const std::vector<std::uint8_t> uid = UidOfPages(memory);
    const QString base =
        uid.empty() ? QStringLiteral("hf-mfu") : QStringLiteral("hf-mfu-%1").arg(HexRunText(uid));
    return QStringLiteral("%1-%2.%3")
        .arg(base, format == DumpFormat::Raw ? QStringLiteral("pages") : QStringLiteral("dump"),
             QLatin1String(NameOfDumpFormat(format).extension));
}

QStringList DescribeDumpFacts(const DumpFacts& facts)
{
    QStringList lines;
    const auto add = [&lines](const QString& name, const std::vector<std::uint8_t>& bytes) {
        if (!bytes.empty())
            lines << QStringLiteral("%1: %2").arg(name, SpacedHexText(bytes));
    };
    add(QStringLiteral("GET_VERSION"), facts.version);
    add(QStringLiteral("Signature"), facts.signature);
    for (std::size_t i = 0; i < facts.counters.size(); ++i) {
        const DumpFacts::Counter& counter = facts.counters[i];
        if (counter.value.size() == 3)
            lines << QStringLiteral("Counter %1: %2%3")
                         .arg(i)
                         .arg(counter.value[0] | counter.value[1] << 8 | counter.value[2] << 16)
                         .arg(counter.tearing.empty() ? QString()
                                                      : QStringLiteral(", tearing flag %1")
                                                            .arg(SpacedHexText(counter.tearing)));
        else if (!counter.tearing.empty())
            lines
                << QStringLiteral("Tearing flag %1: %2").arg(i).arg(SpacedHexText(counter.tearing));
    }
    add(QStringLiteral("TBO_0"), facts.tbo0);
    add(QStringLiteral("TBO_1"), facts.tbo1);
    add(QStringLiteral("PACK"), facts.pack);
    add(QStringLiteral("ATQA"), facts.atqa);
    add(QStringLiteral("SAK"), facts.sak);
    if (facts.failedAuthentications)
        lines << QStringLiteral("Failed authentication attempts: %1")
                     .arg(*facts.failedAuthentications);
    return lines;
}

QStringList DumpFactsLeftOut(DumpFormat format, const TagMemory& memory, const DumpFacts& facts)
{
    const QStringList kept = DescribeDumpFacts(ParseDump(DumpBytes(format, memory, facts)).facts);
    QStringList leftOut;
    for (const QString& line : DescribeDumpFacts(facts))
        if (!kept.contains(line))
            leftOut << line;
    return leftOut;
}
