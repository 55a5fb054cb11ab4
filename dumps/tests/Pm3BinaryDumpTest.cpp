// Proxmark3 binary dumps built byte by byte from the other tool's published
// layout (doc/mfu_binary_format_notes.md: mfu_dump_t of 56 bytes,
// old_mfu_dump_t of 48, and the plain pages of its first versions), loaded
// as the layout its loader would choose (fileutils.c, detect_mfu_dump_format:
// the check bytes of pages 0-2 after 56 bytes, else 48, else 0).
#include "dumps/DumpFile.h"
#include "tags/tests/MemoryBytes.h"

#include <gtest/gtest.h>

namespace {

using Memory = std::vector<std::uint8_t>;

// An NTAG215 as delivered (NTAG213/215/216 datasheet, memory organisation):
// UID 04 C1 8A 01 27 40 03, BCC0 = 88^04^C1^8A = C7, BCC1 = 01^27^40^03 = 65,
// capability container E1 10 3E 00, the rest zeros; the dynamic lock page
// 0x82 00 00 00 BD, CFG0 0x83 04 00 00 FF, CFG1 0x84 00 05 00 00.
Memory Ntag215()
{
    Memory pages(135 * 4, 0x00);
    const std::uint8_t head[] = {0x04, 0xC1, 0x8A, 0xC7, 0x01, 0x27, 0x40, 0x03,
                                 0x65, 0x48, 0x00, 0x00, 0xE1, 0x10, 0x3E, 0x00};
    std::copy(std::begin(head), std::end(head), pages.begin());
    const std::uint8_t tail[] = {0x00, 0x00, 0x00, 0xBD, 0x04, 0x00,
                                 0x00, 0xFF, 0x00, 0x05, 0x00, 0x00};
    std::copy(std::begin(tail), std::end(tail), pages.begin() + 0x82 * 4);
    return pages;
}

// The older header's PACK 80 80 in the NTAG215's PACK page 0x86.
Memory WithPack8080(Memory pages)
{
    pages[0x86 * 4] = 0x80;
    pages[0x86 * 4 + 1] = 0x80;
    return pages;
}

const Memory Version215 = {0x00, 0x04, 0x04, 0x02, 0x01, 0x00, 0x11, 0x03}; // GET_VERSION
Memory Signature()
{
    Memory signature(32);
    for (std::size_t i = 0; i < signature.size(); ++i)
        signature[i] = static_cast<std::uint8_t>(0xA0 + i);
    return signature;
}

QByteArray Bytes(const Memory& memory)
{
    return QByteArray(reinterpret_cast<const char*>(memory.data()),
                      static_cast<qsizetype>(memory.size()));
}

// mfu_dump_t: version[8], tbo[2], tbo1[1], pages (the last page's number),
// signature[32], counter_tearing[3][4] (3 counter bytes, 1 tearing flag).
QByteArray CurrentLayout(const Memory& pages)
{
    Memory file = Version215;                                        // 0
    file.insert(file.end(), {0x00, 0x00});                           // 8: tbo
    file.push_back(0x00);                                            // 10: tbo1
    file.push_back(static_cast<std::uint8_t>(pages.size() / 4 - 1)); // 11: pages
    const Memory signature = Signature();                            // 12
    file.insert(file.end(), signature.begin(), signature.end());
    file.insert(file.end(), {0x00, 0x00, 0x00, 0xBD,     // 44: counter 0, tearing 0
                             0x00, 0x00, 0x00, 0xBD,     // 48: counter 1, tearing 1
                             0x2A, 0x01, 0x00, 0xBD});   // 52: counter 2 = 0x00012A, tearing 2
    file.insert(file.end(), pages.begin(), pages.end()); // 56: data
    return Bytes(file);
}

// old_mfu_dump_t: version[8], tbo[2], tearing[3], pack[2], tbo1[1], signature[32].
QByteArray OldLayout(const Memory& pages)
{
    Memory file = Version215;                    // 0
    file.insert(file.end(), {0x00, 0x00});       // 8: tbo
    file.insert(file.end(), {0xBD, 0xBD, 0xBD}); // 10: tearing
    file.insert(file.end(), {0x80, 0x80});       // 13: pack
    file.push_back(0x00);                        // 15: tbo1
    const Memory signature = Signature();        // 16
    file.insert(file.end(), signature.begin(), signature.end());
    file.insert(file.end(), pages.begin(), pages.end()); // 48: data
    return Bytes(file);
}

const Memory Uid215 = {0x04, 0xC1, 0x8A, 0x01, 0x27, 0x40, 0x03};

std::vector<std::uint8_t> UidOf(const Memory& memory)
{
    Memory uid(memory.begin(), memory.begin() + 3);
    uid.insert(uid.end(), memory.begin() + 4, memory.begin() + 8);
    return uid;
}

// Header bytes that happen to begin as a text layout would.
QByteArray Beginning(QByteArray file, const QByteArray& text)
{
    return file.replace(0, text.size(), text);
}

TEST(Pm3BinaryDump, EachLayoutLoadsAsTheRightKindUidAndPages)
{
    const struct {
        const char* name;
        QByteArray file;
        DumpFormat format;
        const char* layout;
        Memory pages;
    } cases[] = {
        // 56 + 540 = 596 bytes: whole pages too, once misread as 149 pages
        {"56-byte header", CurrentLayout(Ntag215()), DumpFormat::Pm3Binary,
         "Proxmark3 binary, 56-byte header", Ntag215()},
        {"48-byte header", OldLayout(Ntag215()), DumpFormat::Pm3Binary,
         "Proxmark3 binary, 48-byte header of older versions", WithPack8080(Ntag215())},
        {"plain pages", Bytes(Ntag215()), DumpFormat::Raw, "raw pages", Ntag215()},
        {"a header beginning with {", Beginning(CurrentLayout(Ntag215()), "{"),
         DumpFormat::Pm3Binary, "Proxmark3 binary, 56-byte header", Ntag215()},
        {"a header beginning with Filetype:", Beginning(OldLayout(Ntag215()), "Filetype:"),
         DumpFormat::Pm3Binary, "Proxmark3 binary, 48-byte header of older versions",
         WithPack8080(Ntag215())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedDump dump = ParseDump(c.file);
        ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
        EXPECT_EQ(dump.format, c.format);
        EXPECT_EQ(dump.layout, QLatin1String(c.layout));
        EXPECT_EQ(dump.pages, 135) << "NTAG215";
        EXPECT_EQ(VectorOf(dump.memory), c.pages);
        EXPECT_EQ(UidOf(VectorOf(dump.memory)), Uid215);
    }
}

TEST(Pm3BinaryDump, TheHeaderIsKeptAndDescribed)
{
    const LoadedDump current = ParseDump(CurrentLayout(Ntag215()));
    ASSERT_EQ(current.error, DumpOk);
    EXPECT_EQ(current.facts.version, Version215);
    EXPECT_EQ(current.facts.signature, Signature());
    EXPECT_EQ(current.facts.counters[2].value, (Memory{0x2A, 0x01, 0x00}));
    EXPECT_EQ(current.facts.counters[2].tearing, Memory{0xBD});
    const QStringList lines = DescribeDumpFacts(current.facts);
    EXPECT_TRUE(lines.contains(QStringLiteral("GET_VERSION: 00 04 04 02 01 00 11 03")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Counter 2: 298, tearing flag BD")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Signature: A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF B0 B1 B2 B3 "
                       "B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF")));

    const LoadedDump old = ParseDump(OldLayout(Ntag215()));
    ASSERT_EQ(old.error, DumpOk);
    EXPECT_EQ(old.facts.version, Version215);
    EXPECT_EQ(old.facts.pack, (Memory{0x80, 0x80}));
    EXPECT_EQ(old.facts.signature, Signature());
    EXPECT_EQ(old.facts.counters[0].tearing, Memory{0xBD});
    EXPECT_TRUE(old.facts.counters[0].value.empty()) << "the older header holds no counters";

    // Saved again, the header has the same bytes where the layout puts them.
    const QByteArray saved = DumpBytes(DumpFormat::Pm3Binary, current.memory, current.facts);
    EXPECT_EQ(saved, CurrentLayout(Ntag215()));

    // The older header's PACK has no place in the current one: it is kept in
    // the NTAG215's PACK page 0x86 (bytes 0-1), where the tag holds it, and
    // so saved again in every layout.
    const LoadedDump again = ParseDump(DumpBytes(DumpFormat::Pm3Binary, old.memory, old.facts));
    ASSERT_EQ(again.error, DumpOk);
    ASSERT_EQ(VectorOf(again.memory).size(), 135u * 4);
    EXPECT_EQ(VectorOf(again.memory)[0x86 * 4], 0x80);
    EXPECT_EQ(VectorOf(again.memory)[0x86 * 4 + 1], 0x80);
}

TEST(Pm3BinaryDump, WhatFitsNoLayoutIsRefusedWithTheReason)
{
    QByteArray shortPage = CurrentLayout(Ntag215());
    shortPage.chop(1);
    QByteArray wrongCount = CurrentLayout(Ntag215());
    wrongCount[11] = static_cast<char>(99);
    QByteArray oldShort = OldLayout(Ntag215());
    oldShort.append("\x00\x00", 2);
    Memory badBcc = Ntag215();
    badBcc[3] ^= 0xFF;
    QByteArray noneFitsOddSize = Bytes(badBcc);
    noneFitsOddSize.append('\x00');
    // GET_VERSION 00 04 04 02 01 00 11 03 is an NTAG215's (NTAG213/215/216
    // datasheet, GET_VERSION response: storage size 11h), 135 pages; a file
    // of 136 is no such tag, in either header.
    Memory oneMore = Ntag215();
    oneMore.insert(oneMore.end(), 4, 0x00);
    QByteArray pastVersion = OldLayout(oneMore);
    QByteArray pastVersionCurrent = CurrentLayout(oneMore);
    const struct {
        const char* name;
        QByteArray file;
        int error;
        const char* why;
    } cases[] = {
        {"a byte short of whole pages after the 56-byte header", shortPage, DumpBadSize,
         "after a 56-byte header, 539 bytes follow: not whole 4-byte pages"},
        {"the header's page count against the pages", wrongCount, DumpBadHeader,
         "after a 56-byte header, the header names pages 0-99, but 135 pages follow"},
        {"two bytes past whole pages after the 48-byte header", oldShort, DumpBadSize,
         "after a 48-byte header of older versions, 542 bytes follow"},
        {"no check bytes fit, and not whole pages", noneFitsOddSize, DumpBadSize,
         "the file holds 541 bytes, not whole 4-byte pages, and no header of a known layout"},
        {"more pages than the 48-byte header's version has", pastVersion, DumpBadHeader,
         "after a 48-byte header of older versions, the version (00 04 04 02 01 00 11 03) is an "
         "NTAG215's, which has 135 pages, not the 136 of the file"},
        {"more pages than the 56-byte header's version has", pastVersionCurrent, DumpBadHeader,
         "after a 56-byte header, the version (00 04 04 02 01 00 11 03) is an NTAG215's"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedDump dump = ParseDump(c.file);
        EXPECT_EQ(dump.error, c.error);
        EXPECT_TRUE(dump.why.startsWith(QLatin1String(c.why))) << dump.why.toStdString();
        EXPECT_TRUE(VectorOf(dump.memory).empty());
    }
    // Whole pages with wrong check bytes are still raw pages (the summary
    // names the wrong check byte).
    const LoadedDump raw = ParseDump(Bytes(badBcc));
    EXPECT_EQ(raw.error, DumpOk);
    EXPECT_EQ(raw.format, DumpFormat::Raw);
}

} // namespace
