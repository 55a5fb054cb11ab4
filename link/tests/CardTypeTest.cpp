#include "link/CardType.h"

#include <gtest/gtest.h>

TEST(CardType, OnlyExactAtqaAndSakPairsAreRecognised)
{
    struct Case {
        std::uint8_t atqa0, atqa1, sak;
        CardType type;
        const char* name;
    };
    const Case cases[] = {
        {0x44, 0x00, 0x00, CardType::Ultralight, "Philips Mifare Ultra Light"},
        {0x04, 0x00, 0x08, CardType::Mifare1K, "Philips Mifare 1K"},
        {0x02, 0x00, 0x18, CardType::Mifare4K, "Philips Mifare 4K"},
        {0x44, 0x03, 0x20, CardType::DesFire, "Philips Mifare DesFire"},
        {0x44, 0x00, 0x04, CardType::Unidentified, "Unknown IC Type"}, // UID not complete
        {0x00, 0x44, 0x00, CardType::Unidentified, "Unknown IC Type"}, // bytes swapped
        {0x04, 0x00, 0x18, CardType::Unidentified, "Unknown IC Type"}, // rows mixed
        {0xC2, 0x00, 0x00, CardType::Unidentified, "Unknown IC Type"}, // high byte 0x80+
        {0x03, 0x44, 0x20, CardType::Unidentified, "Unknown IC Type"},
    };
    for (const Case& c : cases) {
        const ByteBuffer atqa{c.atqa0, c.atqa1};
        EXPECT_EQ(IdentifyCardType(atqa, c.sak), c.type);
        EXPECT_EQ(CardTypeName(atqa, c.sak), QString::fromLatin1(c.name));
    }
}
