#pragma once

// Cards into the reader's UID list: the bytes a UID is stored as, and
// enrolment from outside the
// Access Control window (the Show Cards history, the command line): the
// reader's list is read first, as the window's READ reads it, then each new
// card takes the first free slot and the ten slots are written as the
// window's "Add Card" writes them.

#include "link/FrameExchange.h"
#include "protocol/ByteBuffer.h"
#include "readerconfig/ConfigTransfer.h"

#include <array>
#include <string>
#include <vector>

class ReaderCommands;

enum class EnrolmentResult {
    Added,          // the new cards are in the list (possibly none: all were listed)
    NoCard,         // enrolling the card in the field: no card answered
    ListIncomplete, // a slot could not be read: nothing was written
    ListFull,       // fewer free slots than new cards: nothing was written
    WriteFailed,    // a slot write failed; the slots before it are written
};

struct Enrolment {
    EnrolmentResult result = EnrolmentResult::ListIncomplete;
    int added = 0;               // cards written to free slots
    int alreadyListed = 0;       // cards a slot already shows, given twice, or no UID to list
    ReaderResult activation = 0; // EnrolCardInField: the activation's result
    ByteBuffer fieldUid;         // EnrolCardInField: the UID the card reported
};

// What a slot holds for the UID: a 7-byte UID in its cascade form (the
// cascade tag 0x88, then its seven bytes), which the slot table and the
// board's demo read as one long UID; any other UID as its own bytes, at
// most a slot's eight (a 4-byte one in bytes 0 to 3, the rest left as the
// slot holds them).
ByteBuffer SlotContentOf(ByteView uid);

// The bytes a slot shows once content is written to it: at most the slot's
// eight bytes, and of those what the slot's first byte makes it show (four
// for content that does not start with the cascade tag, none when it starts
// with the free-slot byte).
ByteBuffer SlotView(ByteView content);

// Why a UID cannot go into the list, or Listable: a slot holds one to
// eight bytes, and a slot whose first byte is 0xFF reads as free.
enum class UidListing { Listable, BadSize, FreeSlotByte };
UidListing ListingOf(ByteView uid);

// The UID a slot shows (ReadUidSlots' bytes), without the cascade tag:
// "04A1B2C3D4E5F6" for a slot holding 88 04 A1 B2 C3 D4 E5 F6.
std::string ListedUidHex(const ByteBuffer& shown);

// Adds the cards in the order given. All or none: when not every new card
// has a free slot, nothing is written. The write ends with the access-control
// code, as every UID list write does; a caller that polls sends its own
// code again afterwards.
Enrolment AddCardsToUidList(ReaderCommands& reader, const std::vector<ByteBuffer>& uids,
                            const TransferProgress& progress);

// The card in the field into the list: ActivateTag (the activation with RF
// reset, 0x42, that "Add Card" sends), then AddCardsToUidList with its UID. NoCard when the
// activation failed; nothing is read or written then.
Enrolment EnrolCardInField(ReaderCommands& reader, const TransferProgress& progress);

enum class RemovalResult {
    Removed,        // the slot showing the UID is free now
    NotListed,      // no slot shows the UID: nothing was written
    ListIncomplete, // a slot could not be read: nothing was written
    WriteFailed,    // a slot write failed; the slots before it are written
};

// Frees the slot that shows the UID (in its slot form, SlotContentOf): the
// list is read, then all ten slots are written back without it, ending with
// the access-control code as AddCardsToUidList does.
RemovalResult RemoveCardFromUidList(ReaderCommands& reader, ByteView uid,
                                    const TransferProgress& progress);
