// What Write NDEF plans: the record in the kind's user pages only, whatever
// the capability container claims.
#include "tags/NdefPlan.h"
#include "tags/NdefCompose.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/tests/TagImage.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

NdefRequest Record(ComposeKind kind, const std::string& content)
{
    return {ComposeNdefMessage({RecordRequest(kind, content)}).bytes, true};
}

// A card of the kind as read: zero lock bytes, page 3 as given, AUTH0 as
// delivered (FFh in CFG0 byte 3 of NTAG21x and EV1; 30h in the Ultralight
// C's AUTH0 page: no page protected).
std::vector<std::uint8_t> Card(const TagKind& kind, std::array<std::uint8_t, 4> pageThree)
{
    std::vector<std::uint8_t> memory(static_cast<std::size_t>(kind.pages) * 4, 0x00);
    std::copy(pageThree.begin(), pageThree.end(), memory.begin() + 12);
    for (int page = 0; page < kind.pages; ++page) {
        const PageRole role = RoleOfPage(&kind, page);
        if (role == PageRole::Configuration || role == PageRole::Authentication) {
            const bool cfg0 = role == PageRole::Configuration;
            memory[static_cast<std::size_t>(page) * 4 + (cfg0 ? 3 : 0)] = cfg0 ? 0xFF : 0x30;
            break;
        }
    }
    return memory;
}

TEST(NdefPlan, AContainerClaimingMoreThanTheKindHoldsIsNamedAndTheRoomIsTheUserMemory)
{
    // NTAG213 (NTAG213/215/216 datasheet, memory organisation): 45 pages,
    // user memory pages 4-39, 144 bytes. Page 3 E1 10 6D 00 claims 0x6D * 8
    // = 872 bytes.
    const TagKind* ntag213 = TagKindOfSize(45);
    ASSERT_NE(ntag213, nullptr);
    const std::vector<std::uint8_t> card = Card(*ntag213, {0xE1, 0x10, 0x6D, 0x00});
    const NdefRequest uri =
        Record(ComposeKind::Uri, "https://" + std::string(142, 'a')); // 150 characters
    const NdefPlan refused = PlanNdefWrite(TagMemory(card), uri);
    EXPECT_EQ(refused.error, NdefWriteDoesNotFit);
    EXPECT_TRUE(refused.containerClaimsTooMuch);
    EXPECT_EQ(refused.userBytes, 144u);
    EXPECT_EQ(refused.room, 144u);
    EXPECT_EQ(refused.needed, 150u); // TLV 2 + record header 4 + code 1 + 142 + terminator 1
    EXPECT_TRUE(refused.pages.pages.empty());

    // What fits is planned into pages 4-39 only: 144 bytes exactly.
    const NdefRequest fits = Record(ComposeKind::Uri, "https://" + std::string(136, 'a'));
    const NdefPlan plan = PlanNdefWrite(TagMemory(card), fits);
    ASSERT_EQ(plan.error, NdefPlanOk);
    EXPECT_EQ(PageListText(plan.PageNumbers()), "4-39");
    EXPECT_FALSE(plan.pages.HasOneWayPages());
}

// Random containers and record sizes on every kind: whatever the container
// claims, every page planned is a user page, or page 3 when the card had no
// container and gets a new one.
TEST(NdefPlan, NeverPlansAPageOutsideUserMemory)
{
    std::mt19937 random(20261230);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 1100);
    int planned = 0;
    for (const TagKind& kind : TagKinds()) {
        for (int trial = 0; trial < 300; ++trial) {
            std::array<std::uint8_t, 4> pageThree{0xE1, static_cast<std::uint8_t>(byte(random)),
                                                  static_cast<std::uint8_t>(byte(random)), 0x00};
            if (trial % 10 == 0)
                pageThree = {0, 0, 0, 0}; // blank: a new container
            const std::vector<std::uint8_t> card = Card(kind, pageThree);
            const NdefRequest request =
                Record(trial % 2 == 0 ? ComposeKind::Uri : ComposeKind::Text,
                       std::string(length(random), 'x'));
            const NdefPlan plan = PlanNdefWrite(TagMemory(card), request);
            for (int page : plan.pages.PageNumbers()) {
                const bool user = page >= 4 && page < kind.userEnd;
                const bool newContainer = page == 3 && !plan.container.empty();
                EXPECT_TRUE(user || newContainer)
                    << kind.name << " (" << kind.pages << " pages): page " << page << ", page 3 "
                    << int(pageThree[1]) << " " << int(pageThree[2]) << ", "
                    << request.message.size() << " bytes";
                ++planned;
            }
        }
    }
    EXPECT_GT(planned, 0);
}

} // namespace
