#pragma once

#include "cards/CardPoll.h"
#include "protocol/ByteBuffer.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// Every card that passed through the field since the history was last
// cleared, one entry per UID in the order the cards first came. A card counts
// once each time it enters the field: a pass that finds it again while it
// stays adds nothing but the time it was last seen.
class CardHistory {
public:
    using Clock = std::function<QDateTime()>;

    struct Entry {
        ByteBuffer uid;   // the bytes a card line shows
        QString typeName; // as the card line names it
        QDateTime firstSeen;
        QDateTime lastSeen;
        int timesSeen = 0;
        bool present = false; // found by the latest pass
        bool isNew = false;   // first time in the field, and still there
    };

    // clock gives the time of each pass; empty for the system's local time.
    explicit CardHistory(Clock clock = {});

    // The cards one pass found; every entry the pass did not find has left.
    void Record(const std::vector<FoundCard>& cards);
    void Clear() { entries_.clear(); }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    Entry* Find(const ByteBuffer& uid);

    Clock clock_;
    std::vector<Entry> entries_;
};
