#include "sim/DemoField.h"
#include "sim/UltralightMemory.h"
#include "sim/tests/BoardTestSupport.h"

#include <string>

namespace sim::test {
namespace {

TEST(DemoField, AnUltralightWithItsTextAndAClassic1K)
{
    ReaderBoard board;
    PlaceDemoField(board);
    ASSERT_EQ(board.Field().size(), 2u);
    EXPECT_EQ(board.Field()[0]->Profile().kind, CardKind::Ultralight);
    EXPECT_EQ(board.Field()[0]->Profile().uid, Ultralight.uid);
    EXPECT_EQ(board.Field()[1]->Profile().kind, CardKind::Classic1K);
    EXPECT_EQ(board.Field()[1]->Profile().uid, Classic1K.uid);

    const UltralightMemory* memory = board.Field()[0]->Ultralight();
    ASSERT_NE(memory, nullptr);
    std::string text;
    for (int page = 4; page < UltralightMemory::PageCount; ++page) {
        for (std::uint8_t b : memory->Page(page))
            text.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(text, "Orvanta demo: hello from the Ultralight card!   ");
}

} // namespace
} // namespace sim::test
