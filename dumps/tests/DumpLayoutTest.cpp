// The JSON layout as written, files of the other tool as they come, and
// comparing two memories page by page.
#include "dumps/DumpFile.h"

#include <gtest/gtest.h>

namespace {

using Memory = std::vector<std::uint8_t>;

const Memory FourPages = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07,
                          0x18, 0x29, 0x3A, 0x4B, 0xE1, 0x10, 0x12, 0x00};

TEST(DumpLayout, JsonOfASmallDumpIsWrittenInThisLayout)
{
    // The UID leaves out byte 3 of page 0, the check byte.
    const char* expected = R"({
    "Created": "orvanta",
    "FileType": "mfu",
    "Card": {
        "UID": "04A1B2D4E5F607"
    },
    "blocks": {
        "0": "04A1B2C3",
        "1": "D4E5F607",
        "2": "18293A4B",
        "3": "E1101200"
    }
}
)";
    EXPECT_EQ(DumpBytes(DumpFormat::Json, FourPages).toStdString(), expected);
    EXPECT_EQ(DumpBytes(DumpFormat::Raw, FourPages),
              QByteArray(reinterpret_cast<const char*>(FourPages.data()), 16));
}

TEST(DumpLayout, JsonBlocksStandInPageOrder)
{
    Memory sixteen = FourPages;
    sixteen.resize(16 * 4, 0x00);
    const QByteArray json = DumpBytes(DumpFormat::Json, sixteen);
    qsizetype previous = -1;
    for (int page = 0; page < 16; ++page) {
        const qsizetype at = json.indexOf(QStringLiteral("\"%1\": ").arg(page).toLatin1());
        EXPECT_GT(at, previous) << "block " << page;
        previous = at;
    }
    EXPECT_EQ(ParseDump(json).memory, sixteen);
}

TEST(DumpLayout, AFileOfTheOtherToolLoadsWithItsExtraFieldsIgnored)
{
    // Lower-case hex, the fields this board cannot read, blocks in any order.
    const QByteArray file = R"(
{
  "Created": "proxmark3",
  "FileType": "mfu",
  "Card": {
    "UID": "04a1b2d4e5f607",
    "Version": "0004040201000f03",
    "TBO_0": "0000",
    "TBO_1": "00",
    "Signature": "3e1f0b5c9d7a2e4f6a8b0c1d2e3f405162738495a6b7c8d9eafb0c1d2e3f4051",
    "Counter0": "000000",
    "Tearing0": "bd",
    "Counter1": "000000",
    "Tearing1": "bd",
    "Counter2": "000007",
    "Tearing2": "bd"
  },
  "blocks": {
    "4": "0103a00c",
    "0": "04a1b2c3",
    "3": "e1101200",
    "1": "d4e5f607",
    "5": "340300fe",
    "2": "18293a4b"
  }
})";
    const LoadedDump dump = ParseDump(file);
    ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
    EXPECT_EQ(dump.format, DumpFormat::Json);
    Memory expected = FourPages;
    expected.insert(expected.end(), {0x01, 0x03, 0xA0, 0x0C, 0x34, 0x03, 0x00, 0xFE});
    EXPECT_EQ(dump.memory, expected);
}

TEST(DumpLayout, MemoryThatIsNoDumpGivesNoBytes)
{
    const struct {
        const char* name;
        DumpFormat format;
        Memory memory;
        const char* problem;
    } cases[] = {
        {"no pages", DumpFormat::Raw, {}, "no pages"},
        {"half a page", DumpFormat::Raw, Memory(10), "10 bytes are not whole 4-byte pages"},
        {"257 pages", DumpFormat::Raw, Memory(257 * 4), "257 pages"},
        {"JSON without page 1", DumpFormat::Json, Memory(4), "pages 0 and 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DumpMemoryProblem(c.format, c.memory).contains(QLatin1String(c.problem)))
            << DumpMemoryProblem(c.format, c.memory).toStdString();
        EXPECT_TRUE(DumpBytes(c.format, c.memory).isEmpty());
    }
    EXPECT_EQ(DumpMemoryProblem(DumpFormat::Raw, Memory(4)), QString()) << "one page is a dump";
    EXPECT_EQ(DumpMemoryProblem(DumpFormat::Json, Memory(256 * 4)), QString());
}

TEST(DumpLayout, DifferingPagesCountPagesOnlyOneSideHas)
{
    Memory changed = FourPages;
    changed[3] ^= 0x01;  // last byte of page 0
    changed[12] ^= 0x80; // first byte of page 3
    Memory longer = FourPages;
    longer.insert(longer.end(), 8, 0x00);
    const struct {
        const char* name;
        Memory a;
        Memory b;
        std::vector<int> pages;
    } cases[] = {
        {"the same", FourPages, FourPages, {}},
        {"two pages changed", FourPages, changed, {0, 3}},
        {"two more pages", FourPages, longer, {4, 5}},
        {"two fewer pages", longer, FourPages, {4, 5}},
        {"one side empty", {}, FourPages, {0, 1, 2, 3}},
        {"both empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DifferingPages(c.a, c.b), c.pages);
    }
}

} // namespace
