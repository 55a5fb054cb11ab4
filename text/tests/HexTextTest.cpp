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
    struct Case {
        const char* text; // UTF-8
        bool spaced;
        bool ok;
        Bytes bytes;
    };
    const Case cases[] = {
        {"04a1B2c3", false, true, {0x04, 0xA1, 0xB2, 0xC3}},
        {"04A", false, false, {}},
        {"04 A1", false, false, {}},
        {"0G", false, false, {}},
        {"\xd9\xa5\xd9\xa5", false, false, {}},         // two Arabic-Indic fives (U+0665)
        {"\xef\xbc\x90\xef\xbc\x90", false, false, {}}, // two fullwidth zeros (U+FF10)
        {"04 A1 b2", true, true, {0x04, 0xA1, 0xB2}},
        {"04  A1", true, false, {}},
        {"04A1", true, false, {}},
        {" 04", true, false, {}},
        {"", true, false, {}},
    };
    for (const Case& c : cases) {
        Bytes bytes = {0xEE};
        const bool ok = c.spaced ? ParseSpacedHex(c.text, bytes) : ParseHexRun(c.text, bytes);
        EXPECT_EQ(ok, c.ok) << c.text;
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
    EXPECT_EQ(HexDigitValue(U'\u0665'), -1);
    EXPECT_EQ(HexDigitValue(U'f'), 15);
}

} // namespace
