// Which pages of a Type 2 tag its lock bits make read-only, decoded from the
// memory as read. Data only: the window's text code describes it.
//
// Static lock bytes, page 2 bytes 2 and 3:
//   Lock0 bits, high to low: L7 L6 L5 L4 L-OTP BL15-10 BL9-4 BL-OTP
//   Lock1 bits, high to low: L15 .. L8
// Ln makes page n read-only (L-OTP: page 3); the block-lock bits freeze lock
// bits (BL-OTP the L-OTP bit, BL9-4 L9..L4, BL15-10 L15..L10).
// Dynamic lock page (TagKind::dynamicLockPage), NTAG21x and EV1: bytes 0 and
// 1 hold lock bits, bit 0 of byte 0 first, each making kind.pagesPerLockBit
// pages from page 16 on read-only, up to the dynamic lock page; with a
// block-lock byte, bit n of byte 2 freezes lock bits 2n and 2n+1.
// MIFARE Ultralight C, page 0x28: byte 0 bit 0 freezes the lock bits of
// pages 16-27, bits 1-3 lock pages 16-19, 20-23, 24-27, bit 4 freezes those
// of pages 28-39, bits 5-7 lock 28-31, 32-35, 36-39; byte 1 bits 0-3 freeze
// and bits 4-7 lock page 0x29 (counter), 0x2A (AUTH0), 0x2B (AUTH1) and
// 0x2C-0x2F (key), in that order.
// Configuration pages of NTAG and EV1: CFGLCK (bit 6 of ACCESS, byte 0 of
// CFG1) makes CFG0 and CFG1 read-only.
// Pages 0 and 1 are always read-only.
#pragma once

#include "tags/TagKind.h"
#include "tags/TagMemory.h"

#include <cstdint>
#include <vector>

struct PageLock {
    bool locked = false; // read-only
    bool frozen = false; // its lock bit can no longer change (block-locked)
};

// Pages first to last.
struct PageRun {
    int first = 0;
    int last = 0;
    bool operator==(const PageRun&) const = default;
};

// Every page of runs, in order, each once.
std::vector<int> PagesOf(const std::vector<PageRun>& runs);

// A group of lock bytes and what the bits set in them do, whether or not the
// pages they cover were read.
struct LockBytes {
    int page = -1;                   // the page holding them; -1: the kind has none
    bool read = false;               // that page is in the memory given
    std::vector<std::uint8_t> bytes; // as read (static: Lock0, Lock1)
    std::vector<PageRun> locked;     // a run a lock bit set, in bit order
    std::vector<PageRun> frozen;     // a run a block-lock bit set: the pages whose
                                     // lock bits it freezes, in bit order
};

// CFGLCK of NTAG and EV1.
struct ConfigurationLock {
    int cfg0 = -1;     // -1: the kind has no configuration pages
    bool read = false; // CFG1 is in the memory given
    std::uint8_t access = 0;
    bool locked = false; // CFG0 and CFG1 read-only
};

struct LockMap {
    std::vector<PageLock> pages; // one a page of the memory given
    bool otpRead = false;        // page 3 is in the memory given
    std::uint32_t otpBits = 0;   // page 3 as a number (byte 0 most significant)
    bool otpIsCapabilityContainer = false;
    LockBytes staticLock;  // page 2 bytes 2-3; page -1 when page 2 was not read
    LockBytes dynamicLock; // page -1: the kind has none (or no kind)
    ConfigurationLock configuration;
};

// memory: pages from page 0. Pages past the memory given are not in the map.
LockMap DecodeLocks(const TagKind* kind, const TagMemory& memory);
