#include "ByteText.h"

#include <gtest/gtest.h>

TEST(RemoveSpaces, DropsOnlyTheSpaceCharacter)
{
    EXPECT_EQ(RemoveSpaces(QStringLiteral("04 A3  1F ")), QStringLiteral("04A31F"));
    EXPECT_EQ(RemoveSpaces(QStringLiteral("a\tb\nc")), QStringLiteral("a\tb\nc"));
    EXPECT_EQ(RemoveSpaces(QString()), QString());
}
