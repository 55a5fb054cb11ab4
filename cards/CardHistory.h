#pragma once

#include "cards/CardPoll.h"
#include "cards/CardPresence.h"
#include "cards/CardUid.h"
#include "protocol/ByteBuffer.h"
#include "protocol/ReaderProtocol.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

// Every card that passed through the field since the history was last
// cleared, one entry per UID in the order the cards first came, at most
// Capacity entries: a new card beyond that drops the oldest entries first, a
// hundredth of the bound at a time (a table showing the history pays for a
// removal at its top in proportion to its rows, so it should come seldom). A
// card counts once each time it enters the field: a pass that finds it again
// while it stays adds nothing but the time it was last seen.
//
// A pass costs what it found: one hash lookup per card, and only the entries
// of the cards found or gone since the last pass are touched.
//
// Memory: an entry is 56 bytes in the deque's 512-byte blocks (58 with the
// block's share) and its index node 48 bytes with the malloc header, plus the
// bucket array: bench_history measures 120 bytes per card, 12 MB at the
// bound (and the table's rows 10 bytes more each). The type names are shared
// between entries, the times are QDateTime's short form (no allocation).
class CardHistory {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int Capacity = 100000;

    struct Entry {
        CardUid uid;
        bool present = false; // found by the latest pass
        bool isNew = false;   // first time in the field, and still there
        int timesSeen = 0;
        QString typeName; // as the card line names it
        QDateTime firstSeen;
        QDateTime lastSeen;
    };

    // clock gives the time of each pass; empty for the system's local time.
    // capacity: the most entries kept (Capacity unless a test wants fewer).
    // hold: when a card a pass missed has left, by the presence rule poll
    // uses (CardPresence); 0, the one-pass rule, unless the window asks.
    explicit CardHistory(Clock clock = {}, int capacity = Capacity,
                         std::chrono::milliseconds hold = std::chrono::milliseconds(0));

    // How many entries recording these cards would add: the distinct UIDs
    // the history does not hold.
    int NewCards(const std::vector<FoundCard>& cards) const;
    // How many of the oldest entries must go before recording these cards
    // keeps the bound: none, or at least DropBatch(). A pass of more distinct
    // cards than the bound drops every entry and keeps them all until the
    // next pass.
    int Overflow(const std::vector<FoundCard>& cards) const;
    // Drops the count oldest entries; a card among them found again later
    // comes as a new card.
    void DropOldest(int count);

    // The cards one pass found; every entry the pass did not find has left.
    // Keeps the bound by dropping the oldest entries first (Overflow). Answers
    // the rows (indexes into Entries() after the pass) of the entries already
    // held that changed, in no particular order; the added entries are the
    // last rows, as many as NewCards(cards) answered after the drop.
    std::vector<int> Record(const std::vector<FoundCard>& cards);
    void Clear();

    const std::deque<Entry>& Entries() const { return entries_; }
    int Size() const { return static_cast<int>(entries_.size()); }
    int CapacityLimit() const { return capacity_; }
    // How many of the oldest entries go at a time once the bound is reached.
    int DropBatch() const { return std::max(1, capacity_ / 100); }
    // Entries dropped to keep the bound since the history was last cleared.
    std::uint64_t Dropped() const { return dropped_; }

private:
    static std::vector<CardUid> DistinctUids(const std::vector<FoundCard>& cards);
    // The row of a UID, -1 when the history does not hold it.
    int RowOf(const CardUid& uid) const;
    const QString& SharedTypeName(const FoundCard& card);

    Clock clock_;
    int capacity_;
    std::deque<Entry> entries_;
    // Entry numbers count every entry ever added since the last Clear; the
    // front entry's is firstNumber_, so a row is its number minus that.
    std::unordered_map<CardUid, std::uint64_t, CardUidHash> numberOf_;
    std::uint64_t firstNumber_ = 0;
    std::uint64_t dropped_ = 0;
    CardPresence presence_;          // which cards are in the field, by the hold
    std::vector<QString> typeNames_; // one copy of each name, shared by the entries
};
