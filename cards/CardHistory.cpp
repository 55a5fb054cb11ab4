#include "cards/CardHistory.h"

#include "cards/CardLine.h"
#include "link/CardType.h"

#include <algorithm>

CardHistory::CardHistory(Clock clock, int capacity, std::chrono::milliseconds hold)
    : clock_(std::move(clock)), capacity_(std::max(1, capacity)), presence_(hold)
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

int CardHistory::RowOf(const CardUid& uid) const
{
    const auto found = numberOf_.find(uid);
    return found == numberOf_.end() ? -1 : static_cast<int>(found->second - firstNumber_);
}

// A pass holds a handful of cards: each is looked for among the earlier ones.
std::vector<CardUid> CardHistory::DistinctUids(const std::vector<FoundCard>& cards)
{
    std::vector<CardUid> uids;
    for (const FoundCard& card : cards) {
        const CardUid uid = CardUid::Of(card);
        if (std::find(uids.begin(), uids.end(), uid) == uids.end())
            uids.push_back(uid);
    }
    return uids;
}

int CardHistory::NewCards(const std::vector<FoundCard>& cards) const
{
    const std::vector<CardUid> uids = DistinctUids(cards);
    return static_cast<int>(std::count_if(uids.begin(), uids.end(),
                                          [this](const CardUid& uid) { return RowOf(uid) < 0; }));
}

// Dropping the front entries one by one until the pass fits; a card of the
// pass among them comes back as a new entry, so it needs room too.
int CardHistory::Overflow(const std::vector<FoundCard>& cards) const
{
    std::vector<int> heldRows;
    int newCards = 0;
    for (const CardUid& uid : DistinctUids(cards)) {
        const int row = RowOf(uid);
        if (row < 0)
            ++newCards;
        else
            heldRows.push_back(row);
    }
    std::sort(heldRows.begin(), heldRows.end());
    int drop = 0;
    std::size_t heldDropped = 0;
    while (drop < Size() && Size() - drop + newCards + static_cast<int>(heldDropped) > capacity_) {
        ++drop;
        while (heldDropped < heldRows.size() && heldRows[heldDropped] < drop)
            ++heldDropped;
    }
    // Each entry dropped beyond that frees a place or brings back at most
    // one card of the pass: the pass still fits.
    return drop == 0 ? 0 : std::max(drop, std::min(DropBatch(), Size()));
}

void CardHistory::DropOldest(int count)
{
    for (int i = 0; i < count && !entries_.empty(); ++i) {
        numberOf_.erase(entries_.front().uid);
        entries_.pop_front();
        ++firstNumber_;
        ++dropped_;
    }
}

const QString& CardHistory::SharedTypeName(const FoundCard& card)
{
    const QString name = CardTypeName(card.atqa, card.sak);
    const auto known = std::find(typeNames_.begin(), typeNames_.end(), name);
    if (known != typeNames_.end())
        return *known;
    typeNames_.push_back(name);
    return typeNames_.back();
}

std::vector<int> CardHistory::Record(const std::vector<FoundCard>& cards)
{
    DropOldest(Overflow(cards));
    const QDateTime now = clock_();
    std::vector<int> changed;
    std::vector<std::uint64_t> found;
    for (const FoundCard& card : cards) {
        const CardUid uid = CardUid::Of(card);
        const int row = RowOf(uid);
        if (row < 0) {
            const std::uint64_t number = firstNumber_ + entries_.size();
            entries_.push_back({uid, true, true, 1, SharedTypeName(card), now, now});
            numberOf_.emplace(uid, number);
            found.push_back(number);
            continue;
        }
        Entry& entry = entries_[static_cast<std::size_t>(row)];
        if (!entry.present)
            ++entry.timesSeen;
        entry.lastSeen = now;
        entry.present = true;
        const std::uint64_t number = firstNumber_ + static_cast<std::uint64_t>(row);
        if (std::find(found.begin(), found.end(), number) == found.end()) {
            found.push_back(number);
            changed.push_back(row);
        }
    }
    // The cards the presence rule says have left (unless their entries were
    // dropped meanwhile), on the clock the passes are timed by.
    const auto at =
        CardPresence::Clock::time_point(std::chrono::milliseconds(now.toMSecsSinceEpoch()));
    for (const FoundCard& card : presence_.Pass(cards, at).left) {
        const int row = RowOf(CardUid::Of(card));
        if (row < 0)
            continue;
        Entry& entry = entries_[static_cast<std::size_t>(row)];
        if (!entry.present)
            continue;
        entry.present = false;
        entry.isNew = false;
        changed.push_back(row);
    }
    return changed;
}

void CardHistory::Clear()
{
    entries_.clear();
    numberOf_.clear();
    presence_ = CardPresence(presence_.Hold());
    firstNumber_ = 0;
    dropped_ = 0;
}
