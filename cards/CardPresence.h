#pragma once

#include "cards/CardPoll.h"
#include "cards/CardUid.h"

#include <chrono>
#include <vector>

// Which cards are in the field, judged over passes with a hold time: a card
// a pass misses counts as gone only once no pass has found it for the hold
// time, so a card that a flaky antenna or a moving hand hides for a pass or
// two stays one presence. A hold of 0 is the one-pass rule: a card a pass
// does not find has left.
class CardPresence {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::milliseconds DefaultHold{1000};

    explicit CardPresence(std::chrono::milliseconds hold = DefaultHold);

    struct Changes {
        std::vector<FoundCard> left;    // as each was last found, in the order they entered
        std::vector<FoundCard> entered; // in the pass's order, each UID once
    };

    // The cards one pass found at the time now.
    Changes Pass(const std::vector<FoundCard>& cards, Clock::time_point now);

    // The cards present, in the order they entered.
    std::vector<FoundCard> Present() const;
    std::chrono::milliseconds Hold() const { return hold_; }

private:
    struct Held {
        CardUid uid;
        FoundCard card; // as last found
        Clock::time_point lastSeen;
    };

    std::chrono::milliseconds hold_;
    std::vector<Held> present_; // in the order they entered; a pass holds at most a few
};
