// What "Write NDEF", "Format" and `orvanta-cli ndef write|format` write to a
// card: an NDEF message (or the empty one) in the card's data area, planned
// page by page with the guards of every write. The message goes to the
// kind's user pages only (and the capability container's data area,
// whichever ends first); a lock, OTP or configuration page is never planned,
// whatever the container claims. A blank page 3 gets a new container only
// when the caller allows it (the confirmation, or --otp), written last.
//
// The order keeps every moment of the write readable, as the NFC Forum
// Type 2 Tag operation rules ask: when a formatted card's message spans
// more than page 4, page 4 is first written with the NDEF Message TLV's
// length at 0 (a write of its own: 03 00 FE 00, the empty message; not
// needed when the card reads so already), then the message's other pages,
// then page 4 with its length (one byte or the three-byte form) last. On a
// blank card the data pages go first and the new capability container
// last. A card pulled at any point holds its old content, the empty
// message, or the new message.
#pragma once

#include "tags/Ndef.h"
#include "tags/TagWrite.h"

#include <cstdint>
#include <string>
#include <vector>

struct NdefRequest {
    // The message (tags/NdefCompose.h); empty: the empty message.
    std::vector<std::uint8_t> message;
    // A blank page 3 may get a capability container (its bits one-way).
    bool mayFormat = true;
};

enum NdefPlanError {
    NdefPlanOk = 0,
    // NdefWriteError values (-1 .. -4) pass through.
    NdefPlanUnknownKind = -10,    // the card's size is no known kind: its user pages are unknown
    NdefPlanOtpBits = -11,        // page 3 holds OTP bits and no capability container
    NdefPlanLocked = -12,         // a page the message needs is locked (pages.Skipped(Locked))
    NdefPlanProtected = -13,      // a page the message needs lies at or above AUTH0
    NdefPlanNeedsContainer = -14, // page 3 is blank and a container was not allowed
};

struct NdefPlan {
    int error = NdefPlanOk;
    const TagKind* kind = nullptr;
    CapabilityContainer cc;              // the card's, or the new one
    std::vector<std::uint8_t> container; // page 3 to write on a blank card; empty otherwise
    std::size_t userBytes = 0;           // the kind's user memory, pages 4 on
    std::size_t room = 0;                // what the TLVs may take: the smaller of both
    std::size_t needed = 0;              // what they take
    bool containerClaimsTooMuch = false; // its data area is larger than userBytes
    WritePlan pages;                     // in writing order; page 4 twice when its length is
                                         // cleared first
    int lengthCleared = -1; // index in pages.pages of the write that clears the length, or -1
    // Index of the write that makes the new message visible (page 4 with its
    // length after the other pages, or a new page 3), or -1 for a plan of
    // one write: the writes before it must all take before it is sent.
    int committing = -1;

    // The pages written, each once, ascending: what a confirmation names.
    std::vector<int> PageNumbers() const;
};

// card: the card's complete memory, as read for this write.
NdefPlan PlanNdefWrite(const TagMemory& card, const NdefRequest& request);

// Writes the plan's pages (tags/TagWrite.h's WritePlannedPages) in two
// steps around plan.committing: when a write before it fails, the writes
// from it on are not sent (notReached), so a half-written message is never
// made visible.
// stop is asked before each page, as WritePlannedPages asks it: a stop
// before the committing write leaves the old message (or the empty one).
WriteReport WriteNdefPlanned(ReaderCommands& reader, const std::vector<std::uint8_t>& uid,
                             const NdefPlan& plan, const TagWriteProgress& progress = {},
                             const TagWriteStop& stop = {});

// What a card holds after a write that went as far as report says.
enum class NdefOutcome {
    New,        // the message asked for
    Empty,      // the empty message: the length was cleared, the write stopped before it was set
    Old,        // what it held before (a blank card stays unformatted)
    OldOrEmpty, // the clearing write got no answer
    EmptyOrNew, // the committing write got no answer, after the clearing one took
    OldOrNew,   // the committing write got no answer, nothing cleared before it
    Unknown,    // a page read back different from what was written
};
NdefOutcome NdefWriteOutcome(const NdefPlan& plan, const WriteReport& report);
