// Flipper NFC files against the format's published documentation
// (documentation/file_formats/NfcFileFormats.md, "NTAG/Ultralight"): its
// example file loads with every field, a save writes the fields it defines,
// and what breaks the format is refused with the reason.
#include "dumps/DumpFile.h"
#include "tags/tests/MemoryBytes.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Memory = std::vector<std::uint8_t>;

QByteArray Sample(const char* name)
{
    QFile file(QStringLiteral(DUMP_SAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The documented example with its UID line made the UID of its pages 0-1
// (04 85 92 | 8A A0 61 81): as published, the line says 04 85 90 54 12 98
// 23, which contradicts them, and the file is refused for it.
QByteArray Example()
{
    QByteArray example = Sample("flipper-ntag216.nfc");
    example.replace("UID: 04 85 90 54 12 98 23", "UID: 04 85 92 8A A0 61 81");
    return example;
}

Memory Page(const LoadedDump& dump, int page)
{
    return VectorOf(dump.memory.Pages(page, 1));
}

TEST(FlipperDump, TheDocumentedExampleLoadsWithItsFields)
{
    const LoadedDump dump = ParseDump(Example());
    ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
    EXPECT_EQ(dump.format, DumpFormat::Flipper);
    EXPECT_EQ(dump.layout, QStringLiteral("Flipper NFC, version 4, NTAG216"));
    EXPECT_EQ(dump.pages, 231);
    ASSERT_EQ(VectorOf(dump.memory).size(), 231u * 4);
    EXPECT_EQ(Page(dump, 0), (Memory{0x04, 0x85, 0x92, 0x9B}));
    EXPECT_EQ(Page(dump, 2), (Memory{0xCA, 0x48, 0x0F, 0x00}));
    EXPECT_EQ(Page(dump, 226), (Memory{0x00, 0x00, 0x7F, 0xBD}));
    EXPECT_EQ(Page(dump, 227), (Memory{0x04, 0x00, 0x00, 0xE2}));
    EXPECT_EQ(Page(dump, 228), (Memory{0x00, 0x05, 0x00, 0x00}));

    const DumpFacts& facts = dump.facts;
    EXPECT_EQ(facts.version, (Memory{0x00, 0x04, 0x04, 0x02, 0x01, 0x00, 0x13, 0x03}));
    EXPECT_EQ(facts.signature,
              (Memory{0x1B, 0x84, 0xEB, 0x70, 0xBD, 0x4C, 0xBD, 0x1B, 0x1D, 0xE4, 0x98,
                      0x0B, 0x18, 0x58, 0xBD, 0x7C, 0x72, 0x85, 0xB4, 0xE4, 0x7B, 0x38,
                      0x8E, 0x96, 0xCF, 0x88, 0x6B, 0xEE, 0xA3, 0x43, 0xAD, 0x90}));
    EXPECT_EQ(facts.atqa, (Memory{0x00, 0x44}));
    EXPECT_EQ(facts.sak, Memory{0x00});
    for (const DumpFacts::Counter& counter : facts.counters) {
        EXPECT_EQ(counter.value, (Memory{0, 0, 0}));
        EXPECT_EQ(counter.tearing, Memory{0x00});
    }
    EXPECT_EQ(facts.failedAuthentications, 0u);
    EXPECT_TRUE(dump.notes.isEmpty()) << dump.notes.join(u'\n').toStdString();
}

TEST(FlipperDump, SavedAgainTheExampleKeepsEveryFieldButTheUidOfItsPages)
{
    const QByteArray sample = Example();
    const LoadedDump dump = ParseDump(sample);
    ASSERT_EQ(dump.error, DumpOk);
    const QByteArray saved = DumpBytes(DumpFormat::Flipper, dump.memory, dump.facts);
    for (const QByteArray& line : sample.split('\n')) {
        if (line.isEmpty() || line.startsWith('#') || line.startsWith("UID:"))
            continue;
        EXPECT_TRUE(saved.contains(line + '\n')) << line.toStdString();
    }
    EXPECT_TRUE(saved.contains("UID: 04 85 92 8A A0 61 81\n"));
}

TEST(FlipperDump, AnUltralightIsSavedWithTheFieldsTheFormatDefines)
{
    // MIFARE Ultralight as delivered (MF0ICU1 datasheet, memory organisation):
    // 16 pages, UID 04 10 20 30 40 50 60, BCC0 = 88^04^10^20 = BC,
    // BCC1 = 30^40^50^60 = 40. It has no signature, version or counters:
    // written as zeros, as the firmware writes them for such a tag.
    Memory memory(16 * 4, 0x00);
    const std::uint8_t head[] = {0x04, 0x10, 0x20, 0xBC, 0x30, 0x40, 0x50, 0x60, 0x40, 0x48};
    std::copy(std::begin(head), std::end(head), memory.begin());
    QByteArray expected = "Filetype: Flipper NFC device\n"
                          "Version: 4\n"
                          "Device type: NTAG/Ultralight\n"
                          "UID: 04 10 20 30 40 50 60\n"
                          "ATQA: 00 44\n"
                          "SAK: 00\n"
                          "Data format version: 2\n"
                          "NTAG/Ultralight type: Mifare Ultralight\n"
                          "Signature: 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                          "00 00 00 00 00 00 00 00 00 00 00 00\n"
                          "Mifare version: 00 00 00 00 00 00 00 00\n"
                          "Counter 0: 0\nTearing 0: 00\n"
                          "Counter 1: 0\nTearing 1: 00\n"
                          "Counter 2: 0\nTearing 2: 00\n"
                          "Pages total: 16\n"
                          "Pages read: 16\n"
                          "Page 0: 04 10 20 BC\n"
                          "Page 1: 30 40 50 60\n"
                          "Page 2: 40 48 00 00\n";
    for (int page = 3; page < 16; ++page)
        expected += "Page " + QByteArray::number(page) + ": 00 00 00 00\n";
    EXPECT_EQ(DumpBytes(DumpFormat::Flipper, TagMemory(memory)).toStdString(),
              expected.toStdString());
}

TEST(FlipperDump, ATypeByItsPageCount)
{
    // The firmware's types by their page counts (MF0ICU1 16, MF0UL11 20,
    // MF0UL21 41, NTAG203 42 (NTAG203 datasheet: pages 00h-29h), NTAG213 45,
    // NTAG215 135, NTAG216 231); a tag of a size none has is saved as the
    // smallest, the firmware's own fallback.
    const std::pair<int, const char*> types[] = {
        {16, "Mifare Ultralight"},
        {20, "Mifare Ultralight 11"},
        {41, "Mifare Ultralight 21"},
        {42, "NTAG203"},
        {45, "NTAG213"},
        {135, "NTAG215"},
        {231, "NTAG216"},
        {30, "Mifare Ultralight"},
    };
    for (const auto& [pages, name] : types) {
        Memory memory(static_cast<std::size_t>(pages) * 4, 0x00);
        const QByteArray saved = DumpBytes(DumpFormat::Flipper, TagMemory(memory));
        EXPECT_TRUE(saved.contains(QByteArray("NTAG/Ultralight type: ") + name + '\n'))
            << pages << " pages";
    }
}

TEST(FlipperDump, OlderVersionsAndPartReadsLoad)
{
    // Version 2: the type in "Device type", ATQA least significant byte first,
    // no "Pages read" (all were read).
    const QByteArray version2 = "Filetype: Flipper NFC device\r\n"
                                "Version: 2\r\n"
                                "Device type: Mifare Ultralight\r\n"
                                "UID: 04 10 20 30 40 50 60\r\n"
                                "ATQA: 44 00\r\n"
                                "SAK: 00\r\n"
                                "Pages total: 3\r\n"
                                "Page 0: 04 10 20 BC\r\n"
                                "Page 1: 30 40 50 60\r\n"
                                "Page 2: 40 48 00 00\r\n";
    const LoadedDump old = ParseDump(version2);
    ASSERT_EQ(old.error, DumpOk) << old.why.toStdString();
    EXPECT_EQ(old.facts.atqa, (Memory{0x00, 0x44}));
    EXPECT_EQ(VectorOf(old.memory).size(), 12u);

    // A protected NTAG213 of which 4 pages were read: the pages past them are
    // not taken for data.
    QByteArray part = Example();
    part.replace("Pages read: 231", "Pages read: 4");
    const LoadedDump dump = ParseDump(part);
    ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
    EXPECT_EQ(VectorOf(dump.memory).size(), 16u);
    EXPECT_EQ(dump.pages, 231);
    EXPECT_TRUE(dump.notes.contains(QStringLiteral("the file holds 4 of the tag's 231 pages")))
        << dump.notes.join(u'\n').toStdString();
}

TEST(FlipperDump, WhatBreaksTheFormatIsRefusedWithTheReason)
{
    const QByteArray sample = Example();
    const auto with = [&](const char* from, const char* to) {
        QByteArray changed = sample;
        changed.replace(from, to);
        return changed;
    };
    const struct {
        const char* name;
        QByteArray file;
        int error;
        const char* why;
    } cases[] = {
        {"another Flipper file", with("Flipper NFC device", "Flipper SubGhz Key File"),
         DumpOtherFileType, "a Flipper file of another kind: Filetype: Flipper SubGhz Key File"},
        {"a MIFARE Classic", with("Device type: NTAG/Ultralight", "Device type: Mifare Classic"),
         DumpOtherFileType, "a file of another kind of card (device type Mifare Classic)"},
        {"the UID alone",
         "Filetype: Flipper NFC device\nVersion: 4\nDevice type: ISO14443-3A\nUID: 04 85 90 54\n",
         DumpOtherFileType, "the file holds only a card's UID"},
        {"a version to come", with("Version: 4", "Version: 5"), DumpBadHeader,
         "a file of version 5; versions 2 to 4 are read"},
        {"a page missing", with("Page 7: 00 00 00 00\n", ""), DumpBadBlocks,
         "\"Page 7\" is missing, though 231 pages were read"},
        {"an Arabic-Indic digit", with("Page 226: 00 00 7F BD", "Page 226: 00 00 7F B\u0665"),
         DumpBadHex, "\"Page 226\" (line 250) is not 4 hex bytes: 00 00 7F B\u0665"},
        {"a fullwidth digit", with("Page 0: 04 85", "Page 0: \uFF10\uFF14 85"), DumpBadHex,
         "\"Page 0\" (line 24) is not 4 hex bytes"},
        {"three bytes", with("Page 1: 8A A0 61 81", "Page 1: 8A A0 61"), DumpBadHex,
         "\"Page 1\" (line 25) is not 4 hex bytes: 8A A0 61"},
        {"more pages than any tag", with("Pages total: 231", "Pages total: 485"), DumpBadBlocks,
         "\"Pages total: 485\" is not 1 to the 256 pages of any tag"},
        {"more read than there are", with("Pages read: 231", "Pages read: 232"), DumpBadBlocks,
         "\"Pages read: 232\" is not 0 to the 231 pages in total"},
        {"a page past the total",
         with("Failed authentication", "Page 231: 00 00 00 00\nFailed authentication"),
         DumpBadBlocks, "line 255 is Page 231, past the 231 pages in total"},
        {"a line twice", with("SAK: 00\n", "SAK: 00\nSAK: 08\n"), DumpBadHeader,
         "line 11 names \"SAK\" again (first on line 10)"},
        {"a line that is no field", with("SAK: 00\n", "SAK: 00\nhello\n"), DumpBadHeader,
         "line 11 is not \"name: value\": hello"},
        {"a control character quoted", with("SAK: 00\n", "SAK: 00\n\x1b[2J\n"), DumpBadHeader,
         "line 11 is not \"name: value\": \\x1B[2J"},
        // The UID of pages 0-1 is SN0-SN2 (page 0 bytes 0-2) and SN3-SN6 (page
        // 1), ISO/IEC 14443-3 cascade level 2; BCC0 = 88^04^85^92 = 9B.
        {"the UID field against pages 0-1 (the example as published)",
         Sample("flipper-ntag216.nfc"), DumpBadHeader,
         "the UID field (04 85 90 54 12 98 23) is not the UID of pages 0-1 (04 85 92 8A A0 61 81)"},
        {"a UID field that is no hex", with("UID: 04 85 92 8A A0 61 81", "UID: 04 85 zz"),
         DumpBadHeader, "\"UID: 04 85 zz\" is not hex bytes"},
        // NTAG213/215/216 datasheet, memory organisation: 45, 135 and 231 pages.
        {"a type of another size",
         with("NTAG/Ultralight type: NTAG216", "NTAG/Ultralight type: NTAG215"), DumpBadHeader,
         "the file names the type NTAG215, which has 135 pages, but 231 in total"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedDump dump = ParseDump(c.file);
        EXPECT_EQ(dump.error, c.error);
        EXPECT_TRUE(dump.why.startsWith(QString::fromUtf8(c.why))) << dump.why.toStdString();
        EXPECT_TRUE(VectorOf(dump.memory).empty());
    }
}

} // namespace
