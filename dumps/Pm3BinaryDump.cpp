// Proxmark3 binary dumps of the Ultralight family, as its
// doc/mfu_binary_format_notes.md lays them out:
//
//   current header, 56 bytes          older header, 48 bytes
//    0  version[8] (GET_VERSION)       0  version[8]
//    8  tbo[2]                         8  tbo[2]
//   10  tbo1[1]                       10  tearing[3]
//   11  pages: the last page's number 13  pack[2]
//   12  signature[32] (READ_SIG)      15  tbo1[1]
//   44  counter[3] tearing[1], x3     16  signature[32]
//   56  the pages                     48  the pages
//
// and files of its first versions hold the pages alone. Its loader
// (fileutils.c, detect_mfu_dump_format) finds the layout by where the check
// bytes of pages 0-2 fit: after 56 bytes, else after 48, else at once.
#include "dumps/DumpLayouts.h"

#include <algorithm>

namespace {

constexpr std::uint8_t CascadeTag = 0x88;

// Offsets in the current header.
constexpr int VersionAt = 0;
constexpr int VersionBytes = 8;
constexpr int TboAt = 8;
constexpr int Tbo1At = 10;
constexpr int LastPageAt = 11;
constexpr int SignatureAt = 12;
constexpr int SignatureBytes = 32;
constexpr int CountersAt = 44;
constexpr int CounterBytes = 3;
constexpr int CounterStride = 4; // 3 counter bytes, then the tearing flag

// Offsets in the older header.
constexpr int OldTearingAt = 10;
constexpr int OldPackAt = 13;
constexpr int OldTbo1At = 15;
constexpr int OldSignatureAt = 16;

// BCC0 and BCC1 of pages 0-2 standing at offset.
bool CheckBytesFit(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + 9)
        return false;
    const auto at = [&](int i) { return static_cast<std::uint8_t>(bytes[offset + i]); };
    return at(3) == (CascadeTag ^ at(0) ^ at(1) ^ at(2))
           && at(8) == (at(4) ^ at(5) ^ at(6) ^ at(7));
}

std::vector<std::uint8_t> Slice(const QByteArray& bytes, int at, int count)
{
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + at;
    return {start, start + count};
}

QString HeaderName(Pm3Header header)
{
    return header == Pm3Header::Current ? QStringLiteral("56-byte header")
                                        : QStringLiteral("48-byte header of older versions");
}

DumpFacts FactsOfHeader(const QByteArray& bytes, Pm3Header header)
{
    DumpFacts facts;
    facts.version = Slice(bytes, VersionAt, VersionBytes);
    facts.tbo0 = Slice(bytes, TboAt, 2);
    if (header == Pm3Header::Current) {
        facts.tbo1 = Slice(bytes, Tbo1At, 1);
        facts.signature = Slice(bytes, SignatureAt, SignatureBytes);
        for (std::size_t i = 0; i < facts.counters.size(); ++i) {
            const int at = CountersAt + static_cast<int>(i) * CounterStride;
            facts.counters[i].value = Slice(bytes, at, CounterBytes);
            facts.counters[i].tearing = Slice(bytes, at + CounterBytes, 1);
        }
    } else {
        for (std::size_t i = 0; i < facts.counters.size(); ++i)
            facts.counters[i].tearing = Slice(bytes, OldTearingAt + static_cast<int>(i), 1);
        facts.pack = Slice(bytes, OldPackAt, 2);
        facts.tbo1 = Slice(bytes, OldTbo1At, 1);
        facts.signature = Slice(bytes, OldSignatureAt, SignatureBytes);
    }
    return facts;
}

// The kinds whose last page is PACK (bytes 0-1) after PWD, by their page
// count: MF0UL11 20, MF0UL21 41, NTAG213 45, NTAG215 135, NTAG216 231 (their
// datasheets' memory organisation). Reads give it as zeros.
constexpr int PackLastKinds[] = {20, 41, 45, 135, 231};
constexpr int PackBytes = 2;

// The PACK of facts in the tag's PACK page, when the pages hold none there.
TagMemory WithPack(TagMemory memory, const DumpFacts& facts)
{
    const int pages = memory.Pages();
    if (facts.pack.size() != PackBytes
        || std::find(std::begin(PackLastKinds), std::end(PackLastKinds), pages)
               == std::end(PackLastKinds))
        return memory;
    PageBytes last = memory.PageOrZeros(pages - 1);
    if (std::all_of(last.begin(), last.begin() + PackBytes,
                    [](std::uint8_t b) { return b == 0; })) {
        std::copy(facts.pack.begin(), facts.pack.end(), last.begin());
        memory.SetPage(pages - 1, last);
    }
    return memory;
}

void Put(QByteArray& out, int at, const std::vector<std::uint8_t>& bytes, std::size_t size)
{
    if (bytes.size() == size)
        std::copy(bytes.begin(), bytes.end(), out.begin() + at);
}

} // namespace

std::vector<Pm3Header> Pm3HeadersFitting(const QByteArray& bytes)
{
    std::vector<Pm3Header> fitting;
    for (const Pm3Header header : {Pm3Header::Current, Pm3Header::Old, Pm3Header::None})
        if (CheckBytesFit(bytes, static_cast<int>(header)))
            fitting.push_back(header);
    return fitting;
}

LoadedDump ReadPm3BinaryDump(const QByteArray& bytes, Pm3Header header)
{
    if (header == Pm3Header::None)
        return ReadRawDump(bytes);
    const auto failed = [header](int error, const QString& why) {
        return FailedDump(DumpFormat::Pm3Binary, error,
                          QStringLiteral("after a %1, %2").arg(HeaderName(header), why));
    };
    const int headerBytes = static_cast<int>(header);
    const qsizetype rest = bytes.size() - headerBytes;
    if (rest % DumpPageSize != 0)
        return failed(DumpBadSize,
                      QStringLiteral("%1 bytes follow: not whole 4-byte pages").arg(rest));
    const qsizetype pages = rest / DumpPageSize;
    if (pages == 0)
        return failed(DumpBadSize, QStringLiteral("no pages follow"));
    if (pages > DumpMaxPages)
        return failed(DumpBadSize, QStringLiteral("%1 pages follow, more than the %2 of any tag")
                                       .arg(pages)
                                       .arg(DumpMaxPages));
    if (header == Pm3Header::Current) {
        const int lastPage = static_cast<std::uint8_t>(bytes[LastPageAt]);
        if (lastPage + 1 != pages)
            return failed(DumpBadHeader,
                          QStringLiteral("the header names pages 0-%1, but %2 pages follow")
                              .arg(lastPage)
                              .arg(pages));
    }
    LoadedDump dump;
    dump.format = DumpFormat::Pm3Binary;
    dump.layout = QStringLiteral("Proxmark3 binary, %1").arg(HeaderName(header));
    dump.facts = FactsOfHeader(bytes, header);
    // The header's GET_VERSION names the kind: a file of more pages than that
    // kind has is refused, as the JSON layout's loader refuses it.
    if (const QString problem = VersionPagesProblem(dump.facts.version, static_cast<int>(pages));
        !problem.isEmpty())
        return failed(DumpBadHeader, problem);
    // The older header's PACK has no place in the current layouts: it goes
    // into the tag's PACK page, as the other tool's dump of an authenticated
    // tag holds it, so that it is kept when the dump is saved again.
    dump.memory = WithPack(
        TagMemory(std::vector<std::uint8_t>(bytes.begin() + headerBytes, bytes.end())), dump.facts);
    return dump;
}

// The current header always: what is not known is written as zeros, as the
// other tool writes what it could not read.
QByteArray WritePm3BinaryDump(const TagMemory& memory, const DumpFacts& facts)
{
    QByteArray out(static_cast<int>(Pm3Header::Current), '\0');
    Put(out, VersionAt, facts.version, VersionBytes);
    Put(out, TboAt, facts.tbo0, 2);
    Put(out, Tbo1At, facts.tbo1, 1);
    out[LastPageAt] = static_cast<char>(memory.Pages() - 1);
    Put(out, SignatureAt, facts.signature, SignatureBytes);
    for (std::size_t i = 0; i < facts.counters.size(); ++i) {
        const int at = CountersAt + static_cast<int>(i) * CounterStride;
        Put(out, at, facts.counters[i].value, CounterBytes);
        Put(out, at + CounterBytes, facts.counters[i].tearing, 1);
    }
    out.append(WriteRawDump(memory));
    return out;
}

bool Pm3BinaryCanFindPages(const TagMemory& memory)
{
    return CheckBytesFit(WriteRawDump(memory), 0);
}
