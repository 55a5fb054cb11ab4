#include "cards/CardHistory.h"

#include "link/CardType.h"
#include "cards/CardLine.h"

#include <algorithm>

CardHistory::CardHistory(Clock clock) : clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return QDateTime::currentDateTime(); };
}

CardHistory::Entry* CardHistory::Find(const ByteBuffer& uid)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [&uid](const Entry& entry) { return entry.uid == uid; });
    return found == entries_.end() ? nullptr : &*found;
}

void CardHistory::Record(const std::vector<FoundCard>& cards)
{
    const QDateTime now = clock_();
    std::vector<bool> foundNow(entries_.size(), false);
    for (const FoundCard& card : cards) {
        const ByteBuffer uid(card.uid.begin(), card.uid.begin() + ShownUidLength(card.uidLength));
        Entry* entry = Find(uid);
        if (entry == nullptr) {
            entries_.push_back({uid, CardTypeName(card.atqa, card.sak), now, now, 1, true, true});
            foundNow.push_back(true);
            continue;
        }
        const auto index = static_cast<std::size_t>(entry - entries_.data());
        if (!entry->present)
            ++entry->timesSeen;
        entry->lastSeen = now;
        entry->present = true;
        foundNow[index] = true;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!foundNow[i]) {
            entries_[i].present = false;
            entries_[i].isNew = false;
        }
    }
}
