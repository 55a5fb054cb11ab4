#pragma once

#include "link/FrameExchange.h"
#include "protocol/ByteBuffer.h"

#include <cstdint>
#include <vector>

class ReaderCommands;

// One card as its activation answered.
struct FoundCard {
    ByteBuffer atqa;        // 3 bytes: the two of the answer, then 0
    ByteBuffer uid;         // 9 bytes: the eight of the answer, then 0
    std::uint8_t uidLength; // as the reader reported it
    std::uint8_t sak;

    bool operator==(const FoundCard&) const = default;
};

// Whether an activation answer named a card: an answer without a UID
// (length 0, a garbled answer or a board two programs talk to at once) is
// never reported as one.
inline bool CarriesUid(const FoundCard& card)
{
    return card.uidLength > 0;
}

// Why a pass through the field stopped.
enum class PollEnd {
    NoFurtherCard,     // an activation failed: every card present was found
    CardAnsweredAgain, // a card found in this pass answered again: it ignored its HALT
    CardLimit,         // the pass found as many cards as it may
};

struct PollPass {
    std::vector<FoundCard> cards; // in activation order
    PollEnd end = PollEnd::NoFurtherCard;
    ReaderResult failure = 0; // result of the failed activation (NoFurtherCard only)
};

// One pass through the field: the first activation resets the field (0x42),
// every found card is halted, and the later activations (0x40) skip the
// halted cards, until one fails. A halt's result is not looked at. At most
// maxCards cards are found, so a field that never runs dry cannot hold the
// caller.
PollPass PollField(ReaderCommands& reader, int maxCards);
