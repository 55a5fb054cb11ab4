#include "ultralight/UltralightText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ReaderErrorLine, DigitsAndSuffixByResult)
{
    const struct {
        ReaderResult result;
        const char* line;
    } cases[] = {
        {LinkError, "  <- Error: 0x1F00 USB Communication\r\n"},
        {FrameError, "  <- Error: 0xF00 Incorrect Serial Frame\r\n"},
        {0x01, "  <- Error: 0x1 No Card present\r\n"},
        {0x0B, "  <- Error: 0xB No Card present\r\n"},
        {0x02, "  <- Error: 0x2\r\n"},
        {0x0A, "  <- Error: 0xA\r\n"},
        {0xFF, "  <- Error: 0xFF\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReaderErrorLine(c.result).toStdString(), c.line) << c.result;
}

TEST(PageReadCaption, EveryPageHasItsTwentyThreeCharacterCaption)
{
    const char* const expected[UltralightPageCount] = {
        "Read Page 0 to 3       ", "Read Page 1 to 4       ", "Read Page 2 to 5       ",
        "Read Page 3 to 6       ", "Read Page 4 to 7       ", "Read Page 5 to 8       ",
        "Read Page 6 to 9       ", "Read Page 7 to 10      ", "Read Page 8 to 11      ",
        "Read Page 9 to 12      ", "Read Page 10 to 13     ", "Read Page 11 to 14     ",
        "Read Page 12 to 15     ", "Read Page 13 to 15; 0  ", "Read Page 14, 15; 0, 1 ",
        "Read Page 15, 0 to 2   ",
    };
    for (int page = 0; page < UltralightPageCount; ++page) {
        EXPECT_EQ(PageReadCaption(page).toStdString(), expected[page]) << page;
        EXPECT_EQ(PageReadCaption(page).size(), 23) << page;
    }
}

TEST(PageListEntries, SixteenEntriesInPageOrder)
{
    const QStringList expected{
        "Page 0 (Serial Number)", "Page 1 (Serial Number)", "Page 2 (Internal/Lock)",
        "Page 3 (OTP)",           "Page 4 (Data)",          "Page 5 (Data)",
        "Page 6 (Data)",          "Page 7 (Data)",          "Page 8 (Data)",
        "Page 9 (Data)",          "Page 10 (Data)",         "Page 11 (Data)",
        "Page 12 (Data)",         "Page 13 (Data)",         "Page 14 (Data)",
        "Page 15 (Data)",
    };
    EXPECT_EQ(PageListEntries(), expected);
}

TEST(PageFromListText, NamesAPageOnlyWithinTheCard)
{
    const struct {
        const char* text;
        std::optional<int> page;
    } cases[] = {
        {"Page 0 (Serial Number)", 0},
        {"Page 15 (Data)", 15},
        {"  page 3 (otp) ", 3},
        {"7", 7},
        {" 12 ", 12},
        {"0", 0},
        {"15", 15},
        {"16", std::nullopt},
        {"-1", std::nullopt},
        {"255", std::nullopt},
        {"4a", std::nullopt},
        {"0x4", std::nullopt},
        {"Page 4", std::nullopt},
        {"Page 16 (Data)", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PageFromListText(QString::fromLatin1(c.text)), c.page) << c.text;
}

TEST(HexBoxes, ByteAndAsciiCharacterOfABox)
{
    const struct {
        const char* text;
        std::optional<std::uint8_t> byte;
        char ascii;
    } cases[] = {
        {"41", 0x41, 'A'},
        {"7E", 0x7E, '~'},
        {"7F", 0x7F, '\x7F'},
        {"21", 0x21, '!'},
        {"20", 0x20, ' '},
        {"80", 0x80, ' '},
        {"FF", 0xFF, ' '},
        {"00", 0x00, ' '},
        {"5", 0x05, ' '},
        {"A", 0x0A, ' '},
        {"", 0x00, ' '},
        // Not a hex pair: the x passes the key filter, the rest can be pasted.
        {"x", std::nullopt, ' '},
        {"1x", std::nullopt, ' '},
        {"4x", std::nullopt, ' '},
        {"ab", std::nullopt, ' '},
        {"G1", std::nullopt, ' '},
        {" 1", std::nullopt, ' '},
        {"-1", std::nullopt, ' '},
        {"123", std::nullopt, ' '},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(HexBoxByte(text), c.byte) << c.text;
        EXPECT_EQ(AsciiBoxChar(text), QLatin1Char(c.ascii)) << c.text;
    }
}

TEST(HexBoxes, TextForAnAsciiCharacter)
{
    const struct {
        char16_t c;
        const char* hex;
    } cases[] = {
        {u'A', "41"},    {u'~', "7E"},    {u' ', "20"},      {u'\t', "9"},      {u'\x01', "1"},
        {u'\xE9', "E9"}, {u'\xFF', "FF"}, {u'\u20AC', "3F"}, {u'\u4E2D', "3F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexBoxTextFor(QChar(c.c)).toStdString(), c.hex) << int(c.c);
}

} // namespace
