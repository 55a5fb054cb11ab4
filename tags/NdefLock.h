// Making a tag's NDEF area read-only for good, as the NFC Forum Type 2 Tag
// rules describe the move to the READ-ONLY state: the capability
// container's write access (byte 3, low nibble) set to 0Fh, the static lock
// bytes (page 2 bytes 2 and 3: pages 3-15 and their block-lock bits) and,
// where the kind has them, the dynamic lock bits of the NDEF pages past 15
// (NTAG21x and the 41-page EV1: bytes 0 and 1 of the dynamic lock page, a
// bit per pagesPerLockBit pages, and the block-lock bits of byte 2 that
// freeze them; the Ultralight C: byte 0 of page 0x28, pages 16-39 and their
// two block-lock bits). Lock bits of configuration, counter and key pages
// are left as they are.
#pragma once

#include "tags/TagWrite.h"

#include <cstdint>
#include <vector>

enum NdefLockError {
    NdefLockOk = 0,
    NdefLockUnknownKind = -30,   // the card's size is no known kind: its lock bits are unknown
    NdefLockNotFormatted = -31,  // page 3 is no capability container
    NdefLockNotVerified = -32,   // the content does not decode as one NDEF message, cleanly
    NdefLockAlreadyLocked = -33, // the container and every lock bit say read-only already
    NdefLockProtected = -34,     // a lock page lies at or above AUTH0 (pages.protectedPages)
};

struct NdefLockPlan {
    int error = NdefLockOk;
    const TagKind* kind = nullptr;
    WritePlan pages;           // page 3, the dynamic lock page, page 2, in that order
    std::vector<int> readOnly; // the pages made read-only: 3 and the NDEF area
};

// card: the card's complete memory, as read for this lock.
NdefLockPlan PlanNdefLock(const TagMemory& card);
