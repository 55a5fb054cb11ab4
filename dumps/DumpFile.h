// Dump files of a Type 2 tag's memory, in the two layouts card tools share:
//
// - raw binary: the pages in order, 4 bytes a page, nothing else;
// - JSON with "FileType": "mfu": {"Created": ..., "FileType": "mfu",
//   "Card": {"UID": "04A1B2C3D4E5F6"}, "blocks": {"0": "04A1B2C3", ...}},
//   hex in capitals, one entry a page. Fields the board cannot read
//   (version, signature, counters) are left out when saving and ignored
//   when loading.
//
// Loading tells the two apart by the first byte that is not white space
// being '{'. Saving writes a temporary file beside the target and renames it
// over the target, so an old file is replaced whole or kept.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

enum class DumpFormat { Raw, Json };

constexpr int DumpPageSize = 4;   // bytes a page
constexpr int DumpMaxPages = 256; // more than the largest tag of this family

enum DumpError {
    DumpOk = 0,
    DumpCannotOpen = -1,     // the file could not be opened or read (why: the system's text)
    DumpCannotWrite = -2,    // the file could not be written (why: the system's text)
    DumpBadSize = -3,        // raw: empty, not whole pages, or more than 256 pages
    DumpNotJson = -4,        // starts with '{' but does not parse as JSON
    DumpOtherFileType = -5,  // JSON without "FileType": "mfu"
    DumpBadBlocks = -6,      // "blocks" missing, a page missing or out of order, or too many
    DumpBadHex = -7,         // a block not 8 hex digits
    DumpNotRegularFile = -8, // a directory, FIFO, device...
    DumpTooLarge = -9,       // a file far larger than any dump (not read whole)
};

struct LoadedDump {
    int error = DumpOk;
    QString why;                      // for the user: names the page or the problem
    std::vector<std::uint8_t> memory; // whole pages from page 0
    DumpFormat format = DumpFormat::Raw;
};

LoadedDump LoadDump(const QString& path);
// memory: whole pages from page 0 (at least pages 0-1 for the JSON UID).
int SaveDump(const QString& path, DumpFormat format, const std::vector<std::uint8_t>& memory,
             QString& why);

// Why memory cannot be saved in format (no pages, not whole pages, too many,
// or fewer than pages 0-1 for JSON); empty when it can.
QString DumpMemoryProblem(DumpFormat format, const std::vector<std::uint8_t>& memory);

// The bytes of each layout, for saving and for tests; empty when
// DumpMemoryProblem names a problem.
QByteArray DumpBytes(DumpFormat format, const std::vector<std::uint8_t>& memory);
LoadedDump ParseDump(const QByteArray& bytes);

// Page numbers where a and b differ, in order; pages only one of them has
// count as differing.
std::vector<int> DifferingPages(const std::vector<std::uint8_t>& a,
                                const std::vector<std::uint8_t>& b);
