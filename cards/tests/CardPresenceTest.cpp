// The presence rule over timed passes: each case is a run of passes (the
// time of each and the cards it found) and the enter and leave events the
// run must give, in order.
#include "cards/CardPresence.h"
#include "cards/CardHistory.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;

// A card as an activation answers it: ATQA 44 00 / SAK 00 for a 7-byte
// UID (NXP's Ultralight answer), 04 00 / 08 for a 4-byte one (Classic 1K).
FoundCard Card(ByteBuffer uid)
{
    const bool longUid = uid.size() == 7;
    FoundCard card{longUid ? ByteBuffer{0x44, 0x00, 0x00} : ByteBuffer{0x04, 0x00, 0x00},
                   ByteBuffer(9, 0), static_cast<std::uint8_t>(uid.size()),
                   static_cast<std::uint8_t>(longUid ? 0x00 : 0x08)};
    std::copy(uid.begin(), uid.end(), card.uid.begin());
    return card;
}

const FoundCard A = Card({0x1A, 0x2B, 0x3C, 0x4D});
const FoundCard B = Card({0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
// The first four bytes of B, as a 4-byte card: another card.
const FoundCard C = Card({0x04, 0x11, 0x22, 0x33});

std::string Name(const FoundCard& card)
{
    return card == A ? "A" : card == B ? "B" : card == C ? "C" : "?";
}

struct Step {
    int atMs;
    std::vector<FoundCard> cards;
};

struct RunCase {
    const char* what;
    int holdMs;
    std::vector<Step> passes;
    std::vector<std::string> events; // "+A" entered, "-A" left, "@750" the pass's time
};

std::vector<std::string> Events(const RunCase& test)
{
    CardPresence presence(std::chrono::milliseconds(test.holdMs));
    const auto start = CardPresence::Clock::time_point{} + 1h;
    std::vector<std::string> events;
    for (const Step& step : test.passes) {
        const auto changes =
            presence.Pass(step.cards, start + std::chrono::milliseconds(step.atMs));
        if (changes.left.empty() && changes.entered.empty())
            continue;
        // Piece by piece: GCC 12's -O3 -Wrestrict misreads "literal" + string.
        const auto event = [](char mark, const std::string& what) {
            std::string text(1, mark);
            text += what;
            return text;
        };
        events.push_back(event('@', std::to_string(step.atMs)));
        for (const FoundCard& card : changes.left)
            events.push_back(event('-', Name(card)));
        for (const FoundCard& card : changes.entered)
            events.push_back(event('+', Name(card)));
    }
    return events;
}

TEST(CardPresence, PassesGiveTheEventsOfTheHoldRule)
{
    const RunCase cases[] = {
        {"a 300 ms drop-out within the default hold is one presence",
         1000,
         {{0, {A}}, {250, {}}, {500, {}}, {750, {A}}, {1000, {A}}},
         {"@0", "+A"}},
        {"the same drop-out under the one-pass rule is enter, leave, enter",
         0,
         {{0, {A}}, {250, {}}, {500, {}}, {750, {A}}},
         {"@0", "+A", "@250", "-A", "@750", "+A"}},
        {"a card gone leaves at the first pass a whole hold after it was last found",
         1000,
         {{0, {A}}, {250, {A}}, {500, {}}, {1000, {}}, {1249, {}}, {1250, {}}, {1500, {}}},
         {"@0", "+A", "@1250", "-A"}},
        {"a card found again after the hold ran out enters again",
         500,
         {{0, {A}}, {250, {}}, {500, {}}, {750, {A}}},
         {"@0", "+A", "@500", "-A", "@750", "+A"}},
        {"a long gap between passes (the board away) does not make a card that "
         "is still there leave",
         1000,
         {{0, {A}}, {60000, {A}}},
         {"@0", "+A"}},
        {"a leave comes before an enter of the same pass; the card that stays is silent",
         0,
         {{0, {A, B}}, {250, {B, C}}},
         {"@0", "+A", "+B", "@250", "-A", "+C"}},
        {"a UID found twice in a pass enters once", 1000, {{0, {A, A, B}}}, {"@0", "+A", "+B"}},
        {"a 4-byte UID that is the start of a 7-byte one is another card",
         0,
         {{0, {B}}, {250, {C}}},
         {"@0", "+B", "@250", "-B", "+C"}},
        {"cards that leave together leave in the order they entered",
         0,
         {{0, {B}}, {250, {B, A}}, {500, {}}},
         {"@0", "+B", "@250", "+A", "@500", "-B", "-A"}},
    };
    for (const RunCase& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(Events(test), test.events);
    }
}

TEST(CardPresence, ALeavingCardIsToldAsItWasLastFound)
{
    // The same UID with another SAK in its last pass (a card that answers
    // differently after a write): the leave carries the last answer.
    FoundCard changed = A;
    changed.sak = 0x18;
    CardPresence presence(0ms);
    const auto now = CardPresence::Clock::now();
    presence.Pass({A}, now);
    presence.Pass({changed}, now + 250ms);
    EXPECT_EQ(presence.Present(), std::vector<FoundCard>{changed});
    const auto changes = presence.Pass({}, now + 500ms);
    ASSERT_EQ(changes.left.size(), 1u);
    EXPECT_EQ(changes.left[0].sak, 0x18);
    EXPECT_TRUE(presence.Present().empty());
}

} // namespace

namespace {

// The card history by the same rule: with the hold, a drop-out of 300 ms is
// one presence (seen once, present throughout); with 0, as the Show Cards
// window keeps it, the drop-out counts the card twice.
TEST(CardHistoryPresence, TheHistoryCountsAPresenceByTheSameRule)
{
    struct Case {
        int holdMs;
        std::vector<bool> present; // after each pass
        int timesSeen;
    };
    const Case cases[] = {
        {1000, {true, true, true, true, false, true}, 2},
        {0, {true, false, false, true, false, true}, 3},
    };
    // Passes at 0, 250, 500, 750 (the card back), 1750 (gone a whole hold
    // after 750), 2000 (back).
    const std::vector<std::pair<int, bool>> passes = {{0, true},   {250, false},  {500, false},
                                                      {750, true}, {1750, false}, {2000, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE("hold " + std::to_string(test.holdMs));
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1773480413589, QTimeZone::utc());
        QDateTime now = start;
        CardHistory history([&now] { return now; }, CardHistory::Capacity,
                            std::chrono::milliseconds(test.holdMs));
        std::vector<bool> present;
        for (const auto& [atMs, found] : passes) {
            now = start.addMSecs(atMs);
            history.Record(found ? std::vector<FoundCard>{A} : std::vector<FoundCard>{});
            ASSERT_EQ(history.Size(), 1);
            present.push_back(history.Entries().front().present);
        }
        EXPECT_EQ(present, test.present);
        EXPECT_EQ(history.Entries().front().timesSeen, test.timesSeen);
    }
}

} // namespace
