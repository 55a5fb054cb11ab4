#include "cards/CardPresence.h"

#include <algorithm>

CardPresence::CardPresence(std::chrono::milliseconds hold) : hold_(std::max(hold, {})) {}

CardPresence::Changes CardPresence::Pass(const std::vector<FoundCard>& cards, Clock::time_point now)
{
    Changes changes;
    const auto held = [this](const CardUid& uid) {
        return std::find_if(present_.begin(), present_.end(),
                            [&uid](const Held& entry) { return entry.uid == uid; });
    };
    std::vector<CardUid> found;
    for (const FoundCard& card : cards) {
        const CardUid uid = CardUid::Of(card);
        if (std::find(found.begin(), found.end(), uid) != found.end())
            continue;
        found.push_back(uid);
        if (const auto entry = held(uid); entry != present_.end()) {
            entry->card = card;
            entry->lastSeen = now;
        } else {
            changes.entered.push_back(card);
        }
    }
    // The misses first: a card that left and one that entered in the same
    // pass are told in that order.
    std::vector<Held> kept;
    kept.reserve(present_.size() + changes.entered.size());
    for (Held& entry : present_) {
        const bool seen = std::find(found.begin(), found.end(), entry.uid) != found.end();
        if (!seen && now - entry.lastSeen >= hold_)
            changes.left.push_back(std::move(entry.card));
        else
            kept.push_back(std::move(entry));
    }
    for (const FoundCard& card : changes.entered)
        kept.push_back({CardUid::Of(card), card, now});
    present_ = std::move(kept);
    return changes;
}

std::vector<FoundCard> CardPresence::Present() const
{
    std::vector<FoundCard> cards;
    cards.reserve(present_.size());
    for (const Held& entry : present_)
        cards.push_back(entry.card);
    return cards;
}
