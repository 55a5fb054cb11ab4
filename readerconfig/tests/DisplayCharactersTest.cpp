// The reader's LC display shows the character set of an HD44780-compatible
// controller with ROM A00: the codes below are those of the HD44780U
// datasheet, table 4 (and, for 0xA1 to 0xDF, the JIS X 0201 katakana, which
// Unicode holds at U+FF61 to U+FF9F).
#include "readerconfig/DisplayCharacters.h"

#include <gtest/gtest.h>

namespace {
struct Glyph {
    char16_t character;
    std::uint8_t code;
};

constexpr Glyph RomA00[] = {
    {u'A', 0x41},      {u'~', 0x7E}, // stored as its code, as the line always held it
    {u'\u2190', 0x7F},               // left arrow
    {u'\uFF61', 0xA1},               // halfwidth ideographic full stop
    {u'\uFF71', 0xB1},               // halfwidth katakana a
    {u'\uFF9F', 0xDF},               // halfwidth semi-voiced mark
    {u'\u03B1', 0xE0}, {u'\u00E4', 0xE1}, {u'\u03B2', 0xE2}, {u'\u03B5', 0xE3}, {u'\u03BC', 0xE4},
    {u'\u03C3', 0xE5}, {u'\u03C1', 0xE6}, {u'\u221A', 0xE8}, {u'\u00A2', 0xEC}, {u'\u00A3', 0xED},
    {u'\u00F1', 0xEE}, {u'\u00F6', 0xEF}, {u'\u03B8', 0xF2}, {u'\u221E', 0xF3}, {u'\u03A9', 0xF4},
    {u'\u00FC', 0xF5}, {u'\u03A3', 0xF6}, {u'\u03C0', 0xF7}, {u'\u5343', 0xFA}, {u'\u4E07', 0xFB},
    {u'\u5186', 0xFC}, {u'\u00F7', 0xFD}, {u'\u2588', 0xFF},
};
} // namespace

TEST(DisplayCharacters, EachCharacterOfTheRomHasItsCodeBothWays)
{
    for (const Glyph& glyph : RomA00) {
        SCOPED_TRACE(static_cast<int>(glyph.code));
        EXPECT_EQ(DisplayCodeOf(QChar(glyph.character)), glyph.code);
        EXPECT_EQ(DisplayCharacterOf(glyph.code), QChar(glyph.character));
    }
}

TEST(DisplayCharacters, WhatTheRomLacksHasNoCode)
{
    // Upper-case umlauts, sharp s, euro, e acute, degree, Latin-1's own
    // codes for the umlauts, a character whose low byte is NUL, the
    // replacement character, and each half of an emoji.
    for (const char16_t c :
         {u'\u00C4', u'\u00D6', u'\u00DC', u'\u00DF', u'\u20AC', u'\u00E9', u'\u00B0', u'\u0100',
          u'\u01FF', u'\uFFFD', char16_t{0xD83D}, char16_t{0xDE00}, u'\t', u'\0'}) {
        SCOPED_TRACE(static_cast<int>(c));
        EXPECT_FALSE(DisplayCodeOf(QChar(c)).has_value());
    }
}

TEST(DisplayCharacters, CodesWithoutACharacterOfTheirOwnRead)
{
    const struct {
        std::uint8_t code;
        char16_t shown;
    } cases[] = {
        {0x00, u'\uFFFD'}, {0x0F, u'\uFFFD'},                             // user-defined patterns
        {0x10, u' '},      {0x80, u' '},      {0xA0, u' '}, {0xFE, u' '}, // blank
        {0xE7, u'g'},      {0xF0, u'p'},      {0xF9, u'y'}, // letters with a descender
        {0xE9, u'\uFFFD'}, {0xF8, u'\uFFFD'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(DisplayCharacterOf(c.code), QChar(c.shown));
    }
}

TEST(DisplayCharacters, ALineIsRefusedAtItsFirstCharacterTheDisplayCannotShow)
{
    const DisplayLineBytes umlauts = DisplayLineBytesOf(QString::fromUtf8("Tür öffnen"));
    ASSERT_TRUE(umlauts.ok);
    EXPECT_EQ(umlauts.bytes, (ByteBuffer{'T', 0xF5, 'r', ' ', 0xEF, 'f', 'f', 'n', 'e', 'n'}));
    EXPECT_EQ(DisplayLineTextOf(umlauts.bytes), QString::fromUtf8("Tür öffnen"));

    const DisplayLineBytes capital = DisplayLineBytesOf(QString::fromUtf8("Ab Übermorgen"));
    EXPECT_FALSE(capital.ok);
    EXPECT_EQ(capital.refusedAt, 3);
    EXPECT_EQ(capital.refused, QChar(u'\u00DC'));
    EXPECT_TRUE(capital.bytes.empty());

    // 0xFF first is the mark that hands the line back to the reader's own
    // text; further on it is the full block.
    const DisplayLineBytes markFirst = DisplayLineBytesOf(QString::fromUtf8("\u2588 ok"));
    EXPECT_FALSE(markFirst.ok);
    EXPECT_TRUE(markFirst.markFirst);
    const DisplayLineBytes blockLater = DisplayLineBytesOf(QString::fromUtf8("ok \u2588"));
    ASSERT_TRUE(blockLater.ok);
    EXPECT_EQ(blockLater.bytes.back(), 0xFF);

    // Only the line's sixteen characters count.
    EXPECT_EQ(DisplayLineBytesOf(QString(16, u'x') + QChar(u'\u00C4')).bytes.size(), 16u);
}
