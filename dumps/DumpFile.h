// Dump files of a Type 2 tag's memory, in the layouts card tools share:
//
// - raw pages: the pages in order, 4 bytes a page, nothing else;
// - Proxmark3 JSON ("FileType": "mfu"): the UID and what the tool read
//   beyond the pages in "Card", one hex string a page in "blocks";
// - Proxmark3 binary: a header (56 bytes, or 48 in files of older versions:
//   version, TBO, signature, counters and tearing flags) before the pages;
// - Flipper NFC ("Filetype: Flipper NFC device", "Page N: XX XX XX XX").
//
// ParseDump tells them apart by their content, never by the file's name:
// '{' first (after white space and a UTF-8 byte-order mark) is JSON,
// "Filetype:" first is a Flipper file; anything else is binary, and the check
// bytes of pages 0-2 tell where the pages start, as the other tool's own
// loader does: after a 56-byte header, after a 48-byte one, or at once. A
// file that fits none of them is refused, and the reason says why.
//
// DumpBytes gives the bytes of each layout, so every program that saves a
// dump writes the same file for the same memory.
#pragma once

#include "tags/TagKind.h"
#include "tags/TagMemory.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Json: Proxmark3 JSON; Pm3Binary: Proxmark3 binary with the current header.
enum class DumpFormat { Raw, Json, Pm3Binary, Flipper };

constexpr int DumpPageSize = TagPageSize; // bytes a page
constexpr int DumpMaxPages = 256;         // more than the largest tag of this family

enum DumpError {
    DumpOk = 0,
    DumpCannotOpen = -1,     // the file could not be opened or read (why: the file layer's text)
    DumpCannotWrite = -2,    // the file could not be written (why: the file layer's text)
    DumpBadSize = -3,        // binary: empty, not whole pages, or more than 256 pages
    DumpNotJson = -4,        // starts with '{' but does not parse as JSON
    DumpOtherFileType = -5,  // JSON without "FileType": "mfu", a Flipper file of another device
    DumpBadBlocks = -6,      // pages missing, twice, out of order, or too many
    DumpBadHex = -7,         // a page or field that is not the hex it should be
    DumpNotRegularFile = -8, // a folder, FIFO, device...
    DumpTooLarge = -9,       // a file far larger than any dump (not read)
    DumpBadHeader = -10,     // a header or a Flipper field that contradicts the pages
};

// What other tools read of a tag beyond its pages (this board reads none of
// it): kept from a loaded file, so that saving it again writes it back. An
// empty field was not in the file.
struct DumpFacts {
    struct Counter {
        std::vector<std::uint8_t> value;   // READ_CNT's answer: 3 bytes, least significant first
        std::vector<std::uint8_t> tearing; // the tearing flag: 1 byte
        bool operator==(const Counter&) const = default;
    };
    std::vector<std::uint8_t> version;   // GET_VERSION's answer, 8 bytes
    std::vector<std::uint8_t> signature; // READ_SIG's answer, 32 bytes
    std::array<Counter, 3> counters;
    std::vector<std::uint8_t> tbo0; // Proxmark3's "TBO_0", 2 bytes
    std::vector<std::uint8_t> tbo1; // Proxmark3's "TBO_1", 1 byte
    std::vector<std::uint8_t> pack; // the 48-byte header's PACK, 2 bytes
    std::vector<std::uint8_t> atqa; // Flipper's ATQA, most significant byte first
    std::vector<std::uint8_t> sak;  // Flipper's SAK, 1 byte
    std::optional<std::uint32_t> failedAuthentications; // Flipper's count

    bool operator==(const DumpFacts&) const = default;
};

struct LoadedDump {
    int error = DumpOk;
    QString why;      // for the user: names the page or the problem
    TagMemory memory; // pages from page 0, as far as the file has them
    int pages = 0;    // the tag's pages: more than memory holds when the file says some were
                      // not read (a Flipper file's "Pages read"); 44 for an Ultralight C
    DumpFormat format = DumpFormat::Raw;
    QString layout; // "Proxmark3 binary, 56-byte header", "Flipper NFC, version 4", ...
    DumpFacts facts;
    QStringList notes; // what the loader left out or found odd, one sentence each
};

LoadedDump ParseDump(const QByteArray& bytes);
// A regular file of at most LargestDumpFile bytes, through the file layer.
LoadedDump LoadDump(const QString& path);
// The same by the name's bytes (a command line's argument, which need not
// be UTF-8).
LoadedDump LoadDump(const std::string& path);
constexpr std::size_t LargestDumpFile = 64 * 1024;

// memory: whole pages from page 0 (at least pages 0-1 for the layouts that
// name the UID); facts: what the file it came from held, or none.
QByteArray DumpBytes(DumpFormat format, const TagMemory& memory, const DumpFacts& facts = {});
int SaveDump(const QString& path, DumpFormat format, const TagMemory& memory, QString& why,
             const DumpFacts& facts = {});
int SaveDump(const std::string& path, DumpFormat format, const TagMemory& memory, QString& why,
             const DumpFacts& facts = {});

// Why memory cannot be saved in format (no pages, too many,
// fewer than pages 0-1 where the UID is named, or, for the binary header,
// check bytes that would not let a loader find the pages); empty when it can.
QString DumpMemoryProblem(DumpFormat format, const TagMemory& memory);

// The formats as a save dialog offers them, in this order.
struct DumpFormatName {
    DumpFormat format;
    const char* name;      // "Proxmark3 JSON"
    const char* extension; // "json", without the dot
};
const std::vector<DumpFormatName>& DumpFormatNames();
const DumpFormatName& NameOfDumpFormat(DumpFormat format);
// The layout a save to path writes, chosen the layout picked (a dialog's
// file type, --format), if any. A name with a known extension is saved in
// its layout whatever was picked: .json Proxmark3 JSON, .nfc Flipper NFC,
// .bin the binary layout picked (raw pages when none or another was). Any
// other name: the layout picked, raw pages when none was.
DumpFormat DumpFormatForName(const QString& path, std::optional<DumpFormat> chosen);

// The name a save proposes: "hf-mfu-04A1B2C3D4E5F6-dump.json" as the other
// tool names its dumps ("-pages.bin" for raw pages, which share its
// extension), "hf-mfu-dump..." without pages 0-1.
QString ProposedDumpFileName(DumpFormat format, const TagMemory& memory);

// What a loaded file held beyond its pages, one line a field, for the summary:
// "GET_VERSION: 00 04 04 02 01 00 11 03", "Signature: 1C ... (32 bytes)".
QStringList DescribeDumpFacts(const DumpFacts& facts);
// The lines of DescribeDumpFacts that a file of format would not give back
// (raw pages hold none of them; the binary header has no ATQA or SAK):
// found by reading the bytes DumpBytes writes, never from a list.
QStringList DumpFactsLeftOut(DumpFormat format, const TagMemory& memory, const DumpFacts& facts);

// Page numbers where a and b differ, in order; pages only one of them has
// count as differing.
std::vector<int> DifferingPages(const TagMemory& a, const TagMemory& b);

// One page two dumps disagree on, with its role on the tag kind of their
// size. A page only one dump holds has no bytes on the other side.
struct PageDifference {
    int page = 0;
    PageRole role = PageRole::Unknown;
    std::optional<PageBytes> a; // none: the dump does not hold the page
    std::optional<PageBytes> b;
};
// The pages a and b differ on, in order. The roles are those of the kind of
// a's size (b's when a's size is no kind's), page 3 judged by a's bytes.
std::vector<PageDifference> DumpPageDifferences(const LoadedDump& a, const LoadedDump& b);
// "  4 (0x04)  user data  03 0F D1 01 | 03 11 D1 01" (the page number as the page
// map writes it), "not in the file" for
// a side without the page.
QString DifferenceLine(const PageDifference& difference);
// "equal: NTAG215 (135 pages)" or "2 of 135 pages differ (NTAG215 (135
// pages))", and ", the first file holds 45 pages, the second 135" when
// their sizes differ.
QString DifferenceSummary(const LoadedDump& a, const LoadedDump& b, std::size_t differing);
// "converted 231 pages from Flipper NFC, version 4 to Proxmark3 JSON".
QString ConvertedText(const LoadedDump& from, DumpFormat to);
