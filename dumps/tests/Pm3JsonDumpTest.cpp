// The Proxmark3 JSON layout: as written, the other tool's files as they come
// (with their fields kept and written back, a byte-order mark, hex digits
// that are ASCII only), and comparing two memories page by page.
#include "dumps/DumpFile.h"
#include "tags/tests/MemoryBytes.h"

#include <gtest/gtest.h>

namespace {

using Memory = std::vector<std::uint8_t>;

const Memory FourPages = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07,
                          0x18, 0x29, 0x3A, 0x4B, 0xE1, 0x10, 0x12, 0x00};

// A file of the other tool, as its fileutils.c writes an mfu dump: lower-case
// hex here, blocks in any order, every "Card" field it reads.
const QByteArray OtherToolFile = R"(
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
    "Counter2": "070000",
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

const Memory OtherToolPages = {0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6, 0x07,
                               0x18, 0x29, 0x3A, 0x4B, 0xE1, 0x10, 0x12, 0x00,
                               0x01, 0x03, 0xA0, 0x0C, 0x34, 0x03, 0x00, 0xFE};

TEST(Pm3JsonDump, ASmallDumpIsWrittenInTheOtherToolsLayout)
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
    EXPECT_EQ(DumpBytes(DumpFormat::Json, TagMemory(FourPages)).toStdString(), expected);
    EXPECT_EQ(DumpBytes(DumpFormat::Raw, TagMemory(FourPages)),
              QByteArray(reinterpret_cast<const char*>(FourPages.data()), 16));
}

TEST(Pm3JsonDump, BlocksStandInPageOrder)
{
    Memory sixteen = FourPages;
    sixteen.resize(16 * 4, 0x00);
    const QByteArray json = DumpBytes(DumpFormat::Json, TagMemory(sixteen));
    qsizetype previous = -1;
    for (int page = 0; page < 16; ++page) {
        const qsizetype at = json.indexOf(QStringLiteral("\"%1\": ").arg(page).toLatin1());
        EXPECT_GT(at, previous) << "block " << page;
        previous = at;
    }
    EXPECT_EQ(ParseDump(json).memory, TagMemory(sixteen));
}

TEST(Pm3JsonDump, TheOtherToolsFileLoadsAndSavesBackWithItsCardFields)
{
    const LoadedDump dump = ParseDump(OtherToolFile);
    ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
    EXPECT_EQ(dump.format, DumpFormat::Json);
    EXPECT_EQ(VectorOf(dump.memory), OtherToolPages);
    EXPECT_EQ(dump.facts.version, (Memory{0x00, 0x04, 0x04, 0x02, 0x01, 0x00, 0x0F, 0x03}));
    EXPECT_EQ(dump.facts.counters[2].value, (Memory{0x07, 0x00, 0x00}));
    EXPECT_TRUE(dump.notes.isEmpty()) << dump.notes.join(u'\n').toStdString();

    // Saved unchanged, every field of the file's "Card" is there again, with
    // the same value (capitals, as the other tool writes them).
    const QByteArray saved = DumpBytes(DumpFormat::Json, dump.memory, dump.facts);
    for (const char* field :
         {R"("UID": "04A1B2D4E5F607")", R"("Version": "0004040201000F03")", R"("TBO_0": "0000")",
          R"("TBO_1": "00")",
          R"("Signature": "3E1F0B5C9D7A2E4F6A8B0C1D2E3F405162738495A6B7C8D9EAFB0C1D2E3F4051")",
          R"("Counter0": "000000")", R"("Tearing0": "BD")", R"("Counter1": "000000")",
          R"("Tearing1": "BD")", R"("Counter2": "070000")", R"("Tearing2": "BD")"})
        EXPECT_TRUE(saved.contains(field)) << field << "\n" << saved.toStdString();
    // A card field that is not hex of its size is named, not kept.
    QByteArray badSignature = OtherToolFile;
    badSignature.replace("\"3e1f0b5c", "\"3e1f0b");
    const LoadedDump bad = ParseDump(badSignature);
    ASSERT_EQ(bad.error, DumpOk);
    EXPECT_TRUE(bad.facts.signature.empty());
    ASSERT_EQ(bad.notes.size(), 1);
    EXPECT_TRUE(bad.notes[0].startsWith(QLatin1String("\"Signature\" is not 32 bytes of hex")));
}

TEST(Pm3JsonDump, AByteOrderMarkBeforeTheJsonIsJson)
{
    for (const QByteArray& before :
         {QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\r\n  ")}) {
        const LoadedDump dump = ParseDump(before + OtherToolFile);
        ASSERT_EQ(dump.error, DumpOk) << dump.why.toStdString();
        EXPECT_EQ(dump.format, DumpFormat::Json);
        EXPECT_EQ(VectorOf(dump.memory), OtherToolPages);
    }
    // Not JSON behind the mark: refused with the JSON parser's reason
    // (8 bytes would otherwise be two raw pages).
    const LoadedDump broken = ParseDump("\xEF\xBB\xBF{\"x\":");
    EXPECT_EQ(broken.error, DumpNotJson);
    EXPECT_TRUE(broken.why.startsWith(QLatin1String("the file is not valid JSON")));
}

// Digits of other scripts are no hex digits: a block holding one is refused
// whole, never read with the digit skipped (which shifted every later page).
TEST(Pm3JsonDump, OnlyAsciiHexDigitsAreHexDigits)
{
    const struct {
        const char* name;
        const char* block; // UTF-8
    } cases[] = {
        {"Arabic-Indic zero", "DEADBEE\u0660"}, {"extended Arabic-Indic five", "DEAD\u06F5EEF"},
        {"fullwidth one", "\uFF11EADBEEF"},     {"fullwidth capital A", "DEADBEE\uFF21"},
        {"Devanagari seven", "DE\u096DDBEEF"},  {"superscript two", "DEADBEE\u00B2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = QByteArray(R"({"FileType": "mfu", "blocks": {"0": "04A1B2C3", )")
                                + R"("1": ")" + c.block + R"(", "2": "00000000"}})";
        const LoadedDump dump = ParseDump(file);
        EXPECT_EQ(dump.error, DumpBadHex);
        EXPECT_TRUE(dump.why.startsWith(QLatin1String("block 1 is not 8 hex digits")))
            << dump.why.toStdString();
        EXPECT_TRUE(VectorOf(dump.memory).empty());
    }
    const LoadedDump ascii =
        ParseDump(R"({"FileType": "mfu", "blocks": {"0": "0123abcd", "1": "4567EF89"}})");
    EXPECT_EQ(VectorOf(ascii.memory), (Memory{0x01, 0x23, 0xAB, 0xCD, 0x45, 0x67, 0xEF, 0x89}));
}

TEST(Pm3JsonDump, MemoryThatIsNoDumpGivesNoBytes)
{
    const struct {
        const char* name;
        DumpFormat format;
        Memory memory;
        const char* problem;
    } cases[] = {
        {"no pages", DumpFormat::Raw, {}, "no pages"},
        {"257 pages", DumpFormat::Raw, Memory(257 * 4), "257 pages"},
        {"JSON without page 1", DumpFormat::Json, Memory(4), "pages 0 and 1"},
        {"Flipper without page 1", DumpFormat::Flipper, Memory(4), "pages 0 and 1"},
        {"binary with wrong check bytes", DumpFormat::Pm3Binary, Memory(16 * 4),
         "check bytes of pages 0-2 are wrong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(
            DumpMemoryProblem(c.format, TagMemory(c.memory)).contains(QLatin1String(c.problem)))
            << DumpMemoryProblem(c.format, TagMemory(c.memory)).toStdString();
        EXPECT_TRUE(DumpBytes(c.format, TagMemory(c.memory)).isEmpty());
    }
    EXPECT_EQ(DumpMemoryProblem(DumpFormat::Raw, TagMemory(Memory(4))), QString())
        << "one page is a dump";
    EXPECT_EQ(DumpMemoryProblem(DumpFormat::Json, TagMemory(Memory(256 * 4))), QString());
}

TEST(Pm3JsonDump, DifferingPagesCountPagesOnlyOneSideHas)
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
        EXPECT_EQ(DifferingPages(TagMemory(c.a), TagMemory(c.b)), c.pages);
    }
}

} // namespace
