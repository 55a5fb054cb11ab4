#include "text/ShownText.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

// Code points and their categories from the Unicode Character Database
// (UnicodeData.txt): U+202E RIGHT-TO-LEFT OVERRIDE and U+2066 LEFT-TO-RIGHT
// ISOLATE are Cf, U+200B ZERO WIDTH SPACE is Cf, U+FEFF is Cf, U+0085 is Cc,
// U+2028 is Zl, U+E0001 LANGUAGE TAG is Cf; U+00E9 and U+4E2D are letters.
const EscapeCase Cases[] = {
    {"plain ASCII", "https://bank.example/", "https://bank.example/"},
    {"letters beyond ASCII",
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE4\xB8\xAD",
     "Gr\xC3\xBC\xC3\x9F"
     "e \xE4\xB8\xAD"},
    {"escape sequence", "a\x1B[31mb", "a\\x1B[31mb"},
    {"line ends and tab", "a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
    {"NUL and DEL", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
    {"right-to-left override",
     "txt\xE2\x80\xAE"
     "exe",
     "txt\\u202Eexe"},
    {"isolate and zero width", "\xE2\x81\xA6x\xE2\x80\x8B", "\\u2066x\\u200B"},
    {"byte-order mark", "\xEF\xBB\xBFhi", "\\uFEFFhi"},
    {"C1 control", "a\xC2\x85", "a\\u0085"},
    {"line separator",
     "a\xE2\x80\xA8"
     "b",
     "a\\u2028b"},
    {"tag character above the first plane", "\xF3\xA0\x80\x81", "\\U000E0001"},
    {"lone continuation byte",
     "a\x80"
     "b",
     "a\\x80b"},
    {"truncated sequence", "a\xE2\x80", "a\\xE2\\x80"},
    {"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
    {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
};

TEST(EscapeControls, ShowsControlFormatAndBrokenBytesAsEscapes)
{
    for (const EscapeCase& c : Cases)
        EXPECT_EQ(EscapeControls(c.in), c.out) << c.name;
}

TEST(EscapeControls, SmallDigitsOnRequest)
{
    EXPECT_EQ(EscapeControls("\x1B\xE2\x80\xAE", EscapeDigits::Lower), "\\x1b\\u202e");
}

} // namespace
