#pragma once

// Cards put into the reader's UID list from outside the Access Control
// window (the Show Cards history): the reader's list is read first, as the
// window's READ reads it, then each new card takes the first free slot and
// the ten slots are written as the window's "Add Card" writes them.

#include "protocol/ByteBuffer.h"
#include "readerconfig/ConfigTransfer.h"

#include <vector>

class ReaderCommands;

enum class EnrolmentResult {
    Added,          // the new cards are in the list (possibly none: all were listed)
    ListIncomplete, // a slot could not be read: nothing was written
    ListFull,       // fewer free slots than new cards: nothing was written
    WriteFailed,    // a slot write failed; the slots before it are written
};

struct Enrolment {
    EnrolmentResult result = EnrolmentResult::ListIncomplete;
    int added = 0;         // cards written to free slots
    int alreadyListed = 0; // cards a slot already shows, given twice, or no UID to list
};

// The bytes a slot shows once the UID is written to it: at most the slot's
// eight bytes, and of those what the slot's first byte makes it show (four
// for a UID that does not start with the cascade tag).
ByteBuffer SlotView(ByteView uid);

// Adds the cards in the order given. All or none: when not every new card
// has a free slot, nothing is written. The write ends with the access-control
// code, as every UID list write does; a caller that polls sends its own
// code again afterwards.
Enrolment AddCardsToUidList(ReaderCommands& reader, const std::vector<ByteBuffer>& uids,
                            const TransferProgress& progress);
