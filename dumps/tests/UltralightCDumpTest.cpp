// The MIFARE Ultralight C answers READ for pages 0x00-0x2B only; 0x2C-0x2F
// hold its 3DES key, which can be written but never read (MF0ICU2 datasheet,
// memory organisation and READ). A dump of it holds 44 pages; the 48-page
// dumps of tools that list the key pages load as those 44, with a note.
#include "dumps/DumpFile.h"
#include "tags/tests/MemoryBytes.h"

#include <gtest/gtest.h>

namespace {

using Memory = std::vector<std::uint8_t>;

// 44 pages as read: UID 04 10 20 30 40 50 60 (BCC0 BC, BCC1 40), the rest
// numbered so that a page out of place shows.
Memory Readable()
{
    Memory memory(44 * 4);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = static_cast<std::uint8_t>(i);
    const std::uint8_t head[] = {0x04, 0x10, 0x20, 0xBC, 0x30, 0x40, 0x50, 0x60, 0x40};
    std::copy(std::begin(head), std::end(head), memory.begin());
    return memory;
}

QByteArray Bytes(const Memory& memory)
{
    return QByteArray(reinterpret_cast<const char*>(memory.data()),
                      static_cast<qsizetype>(memory.size()));
}

TEST(UltralightCDump, FortyEightPagesLoadAsTheFortyFourReadableOnes)
{
    Memory zeros = Readable();
    zeros.resize(48 * 4, 0x00);
    Memory key = Readable();
    // A key the other tool knew, in the key pages.
    for (const char c : std::string("IEMKAERB!NACUOYF"))
        key.push_back(static_cast<std::uint8_t>(c));
    // The other tool's 56-byte header (doc/mfu_binary_format_notes.md) with
    // pages 0-47: byte 11 is the last page's number.
    QByteArray header(56, '\0');
    header[11] = 47;
    const struct {
        const char* name;
        QByteArray file;
        const char* note;
    } cases[] = {
        {"raw, key pages zeros", Bytes(zeros), "the file's zeros there are left out"},
        {"raw, a key in the key pages", Bytes(key), "it is left out and never written"},
        {"Proxmark3 binary", header + Bytes(zeros), "the file's zeros there are left out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedDump dump = ParseDump(c.file);
        ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
        EXPECT_EQ(VectorOf(dump.memory), Readable());
        EXPECT_EQ(dump.pages, 44);
        ASSERT_EQ(dump.notes.size(), 1) << dump.notes.join(u'\n').toStdString();
        EXPECT_TRUE(dump.notes[0].startsWith(QLatin1String("pages 44-47 (0x2C-0x2F)")));
        EXPECT_TRUE(dump.notes[0].contains(QLatin1String(c.note))) << dump.notes[0].toStdString();
    }
    const LoadedDump asRead = ParseDump(Bytes(Readable()));
    EXPECT_EQ(VectorOf(asRead.memory), Readable());
    EXPECT_TRUE(asRead.notes.isEmpty());
}

TEST(UltralightCDump, AFlipperFileNamesFortyEightPagesOfWhichFortyFourWereRead)
{
    // The firmware's Ultralight C is 48 pages in total; a read without the
    // key gets 44 of them.
    const QByteArray saved = DumpBytes(DumpFormat::Flipper, TagMemory(Readable()));
    for (const char* line :
         {"NTAG/Ultralight type: Mifare Ultralight C\n", "Pages total: 48\n", "Pages read: 44\n",
          "Page 43: AC AD AE AF\n", "Page 44: 00 00 00 00\n", "Page 47: 00 00 00 00\n"})
        EXPECT_TRUE(saved.contains(line)) << line;
    const LoadedDump back = ParseDump(saved);
    ASSERT_EQ(back.error, DumpOk) << back.why.toStdString();
    EXPECT_EQ(VectorOf(back.memory), Readable());
    EXPECT_EQ(back.pages, 44);
    EXPECT_TRUE(back.notes.isEmpty()) << back.notes.join(u'\n').toStdString();
}

} // namespace
