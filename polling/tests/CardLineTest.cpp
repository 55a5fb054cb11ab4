#include "cards/CardLine.h"

#include <gtest/gtest.h>

namespace {
struct LineCase {
    const char* what;
    ByteBuffer atqa;
    std::uint8_t sak;
    ByteBuffer uid; // 9 bytes, as the window's working buffer
    std::uint8_t uidLength;
    const char* expected;
};

const LineCase LineCases[] = {
    {"1K with 4-byte UID",
     {0x04, 0x00, 0x00},
     0x08,
     {0x1A, 0x2B, 0x3C, 0x4D, 0, 0, 0, 0, 0},
     4,
     "Philips Mifare 1K      UID: 1A 2B 3C 4D \r\n"},
    {"Ultralight with 7-byte UID",
     {0x44, 0x00, 0x00},
     0x00,
     {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00, 0x00},
     7,
     "Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 \r\n"},
    {"4K",
     {0x02, 0x00, 0x00},
     0x18,
     {0x01, 0x02, 0x03, 0x04, 0, 0, 0, 0, 0},
     4,
     "Philips Mifare 4K      UID: 01 02 03 04 \r\n"},
    {"DesFire",
     {0x44, 0x03, 0x00},
     0x20,
     {0x04, 0xA0, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5, 0, 0},
     7,
     "Philips Mifare DesFire      UID: 04 A0 B1 C2 D3 E4 F5 \r\n"},
    {"unknown pair",
     {0x04, 0x00, 0x00},
     0x18,
     {0x0A, 0x0B, 0x0C, 0x0D, 0, 0, 0, 0, 0},
     4,
     "Unknown IC Type      UID: 0A 0B 0C 0D \r\n"},
    {"length 0 shows no byte",
     {0x04, 0x00, 0x00},
     0x08,
     {0x1A, 0, 0, 0, 0, 0, 0, 0, 0},
     0,
     "Philips Mifare 1K      UID: \r\n"},
    {"length 8 shows all eight",
     {0x04, 0x00, 0x00},
     0x08,
     {1, 2, 3, 4, 5, 6, 7, 8, 0},
     8,
     "Philips Mifare 1K      UID: 01 02 03 04 05 06 07 08 \r\n"},
    {"length 9 shows the eight carried",
     {0x04, 0x00, 0x00},
     0x08,
     {1, 2, 3, 4, 5, 6, 7, 8, 0},
     9,
     "Philips Mifare 1K      UID: 01 02 03 04 05 06 07 08 \r\n"},
    {"length 255 shows the eight carried",
     {0x04, 0x00, 0x00},
     0x08,
     {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0x77},
     255,
     "Philips Mifare 1K      UID: FF FE FD FC FB FA F9 F8 \r\n"},
};
} // namespace

TEST(CardLine, FormatsTypeNameAndSpacedUid)
{
    for (const LineCase& c : LineCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CardLine(c.atqa, c.sak, c.uid, c.uidLength), QString::fromLatin1(c.expected));
    }
}

TEST(CardLine, NeverReadsPastAShortUidBuffer)
{
    const ByteBuffer atqa{0x04, 0x00};
    const ByteBuffer uid{0x1A, 0x2B};
    EXPECT_EQ(CardLine(atqa, 0x08, uid, 4),
              QStringLiteral("Philips Mifare 1K      UID: 1A 2B \r\n"));
}
