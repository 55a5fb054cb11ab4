#include "link/ByteText.h"

#include <gtest/gtest.h>

TEST(RemoveSpaces, DropsOnlyTheSpaceCharacter)
{
    EXPECT_EQ(RemoveSpaces(QStringLiteral("04 A3  1F ")), QStringLiteral("04A31F"));
    EXPECT_EQ(RemoveSpaces(QStringLiteral(" a\tb\nc ")), QStringLiteral("a\tb\nc"));
    EXPECT_EQ(RemoveSpaces(QString()), QString());
    EXPECT_EQ(RemoveSpaces(QStringLiteral("   ")), QString());
}

TEST(FilterHexKey, KeepsHexDigitsBackspaceAndLowerXRaisesLowerHex)
{
    struct Case {
        int in;
        int out;
    };
    const Case cases[] = {
        {'7', '7'}, {'0', '0'}, {'9', '9'}, {'B', 'B'}, {'A', 'A'}, {'F', 'F'},
        {'a', 'A'}, {'b', 'B'}, {'f', 'F'}, {8, 8},     {'x', 'x'}, {'g', 0},
        {'G', 0},   {'X', 0},   {'-', 0},   {' ', 0},   {'@', 0},   {'/', 0},
        {':', 0},   {'`', 0},   {13, 0},    {0, 0},     {0xE9, 0},  {-1, 0},
    };
    for (const Case& c : cases) {
        std::int16_t key = static_cast<std::int16_t>(c.in);
        FilterHexKey(key);
        EXPECT_EQ(key, c.out) << "key " << c.in;
    }
}

TEST(HexPairToByte, ReadsUpToTwoCharactersWithoutChecking)
{
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},   {"7", 7},   {"A", 10}, {"0A", 10},  {"FF", 255}, {"1F3", 31},  {"a", 42},
        {"x", 65}, {" ", -16}, {"00", 0}, {"9F", 159}, {"G0", 256}, {"  ", -272},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HexPairToByte(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
}

TEST(HexPairToByte, CharactersBeyondLatin1DoNotOverflow)
{
    const QString text = QString(QChar(0xFFFF)) + QChar(0xFFFF);
    const int v = HexPairToByte(text);
    EXPECT_TRUE(v < 0 || v > 255);
}

TEST(BytesToHex, UpperCaseDigitsAndASpaceAfterEveryByteWhenSpaced)
{
    const ByteBuffer bytes{0, 10, 171, 255};
    EXPECT_EQ(BytesToHex(bytes, 4, true), QStringLiteral("00 0A AB FF "));
    EXPECT_EQ(BytesToHex(bytes, 4, false), QStringLiteral("000AABFF"));
    EXPECT_EQ(BytesToHex(bytes, 2, true), QStringLiteral("00 0A "));
    EXPECT_EQ(BytesToHex(bytes, 0, true), QString());
    // A count beyond the buffer never reads past it.
    EXPECT_EQ(BytesToHex(bytes, 9, false), QStringLiteral("000AABFF"));
}

TEST(BytesToAscii, DotsBelow32AndLatin1CharactersAbove)
{
    const ByteBuffer bytes{65, 0, 31, 32, 126};
    EXPECT_EQ(BytesToAscii(bytes, 5, false), QStringLiteral("A.. ~"));
    EXPECT_EQ(BytesToAscii(bytes, 5, true), QStringLiteral("A . .   ~ "));
    const ByteBuffer high{127, 0xE9, 0xFF};
    EXPECT_EQ(BytesToAscii(high, 3, false), QString(QChar(127)) + QChar(0xE9) + QChar(0xFF));
    EXPECT_EQ(BytesToAscii(high, 0, true), QString());
}
