// What "Write NDEF" writes to a card: one URI or Text record in the card's
// data area, planned page by page with the guards of every write. The record
// goes to the kind's user pages only (and the capability container's data
// area, whichever ends first); a lock, OTP or configuration page is never
// planned, whatever the container claims. A blank page 3 gets a new
// container, which the caller confirms as one-way.
#pragma once

#include "tags/Ndef.h"
#include "tags/TagWrite.h"

#include <cstdint>
#include <string>
#include <vector>

struct NdefRequest {
    bool uri = true; // else Text
    std::string content;
    std::string language; // Text only
};

enum NdefPlanError {
    NdefPlanOk = 0,
    // NdefWriteError values (-1 .. -4) pass through.
    NdefPlanUnknownKind = -10, // the card's size is no known kind: its user pages are unknown
    NdefPlanOtpBits = -11,     // page 3 holds OTP bits and no capability container
    NdefPlanLocked = -12,      // a page the record needs is locked (pages.Skipped(Locked))
    NdefPlanProtected = -13,   // a page the record needs lies at or above AUTH0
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
    WritePlan pages;
};

// card: the card's complete memory, as read for this write.
NdefPlan PlanNdefWrite(const std::vector<std::uint8_t>& card, const NdefRequest& request);
