// Hex digits written and read: only ASCII 0-9, a-f, A-F count, a run must
// be whole bytes, spaced hex has exactly one space between pairs.
#include "text/HexText.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HexText, WrittenInCapitalsCompactOrSpaced)
{
    const Bytes uid = {0x04, 0xA1, 0xB2, 0x0F};
    EXPECT_EQ(HexByte(0x0A), "0A");
    EXPECT_EQ(CompactHex(uid), "04A1B20F");
    EXPECT_EQ(SpacedHex(uid.data(), uid.size()), "04 A1 B2 0F");
    EXPECT_EQ(CompactHex(Bytes{}), "");
}

TEST(HexText, OnlyWholeRunsOfAsciiDigitsAreRead)
{
    enum Form { Run, Spaced, Separated };
    struct Case {
        const char* text; // UTF-8
        Form form;
        bool ok;
        Bytes bytes;
    };
    const Case cases[] = {
        {"04a1B2c3", Run, true, {0x04, 0xA1, 0xB2, 0xC3}},
        {"04A", Run, false, {}},
        {"04 A1", Run, false, {}},
        {"0G", Run, false, {}},
        {"\xd9\xa5\xd9\xa5", Run, false, {}},         // two Arabic-Indic fives (U+0665)
        {"\xef\xbc\x90\xef\xbc\x90", Run, false, {}}, // two fullwidth zeros (U+FF10)
        {"04 A1 b2", Spaced, true, {0x04, 0xA1, 0xB2}},
        {"04  A1", Spaced, false, {}},
        {"04A1", Spaced, false, {}},
        {" 04", Spaced, false, {}},
        {"", Spaced, false, {}},
        {"04:A1-b2\tC3", Separated, true, {0x04, 0xA1, 0xB2, 0xC3}},
        {" 0 4 ", Separated, true, {0x04}},
        {"", Separated, true, {}},
        {"04:A", Separated, false, {}},
        {"04;A1", Separated, false, {}},
        {"04\xd9\xa5", Separated, false, {}},
    };
    for (const Case& c : cases) {
        Bytes bytes = {0xEE};
        const bool ok = c.form == Run      ? ParseHexRun(c.text, bytes)
                        : c.form == Spaced ? ParseSpacedHex(c.text, bytes)
                                           : ParseSeparatedHex(c.text, bytes);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    EXPECT_EQ(HexDigitValue(U'\u0665'), -1);
    EXPECT_EQ(HexDigitValue(U'f'), 15);
}

} // namespace
