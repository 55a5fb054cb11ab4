#include "CardType.h"

#include <gtest/gtest.h>

TEST(CardType, Placeholder)
{
    const ByteBuffer atqa{0x44, 0x00};
    EXPECT_EQ(CardTypeName(atqa, 0x00), QStringLiteral("Philips Mifare Ultra Light"));
}
