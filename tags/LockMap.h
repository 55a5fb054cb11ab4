// Which pages of a Type 2 tag its lock bits make read-only, decoded from the
// memory as read.
//
// Static lock bytes, page 2 bytes 2 and 3:
//   Lock0 bits, high to low: L7 L6 L5 L4 L-OTP BL15-10 BL9-4 BL-OTP
//   Lock1 bits, high to low: L15 .. L8
// Ln makes page n read-only (L-OTP: page 3); the block-lock bits freeze lock
// bits (BL-OTP the L-OTP bit, BL9-4 L9..L4, BL15-10 L15..L10).
// Dynamic lock page (TagKind::dynamicLockPage): bytes 0 and 1 hold lock bits,
// bit 0 of byte 0 first, each making kind.pagesPerLockBit pages from page 16
// on read-only, up to the dynamic lock page; with a block-lock byte, bit n of
// byte 2 freezes lock bits 2n and 2n+1.
// Configuration pages of NTAG and EV1: CFGLCK (bit 6 of ACCESS, byte 0 of
// CFG1) makes CFG0 and CFG1 read-only.
// Pages 0 and 1 are always read-only.
#pragma once

#include "tags/TagKind.h"

#include <cstdint>
#include <string>
#include <vector>

struct PageLock {
    bool locked = false; // read-only
    bool frozen = false; // its lock bit can no longer change (block-locked)
};

struct LockMap {
    std::vector<PageLock> pages; // one a page of the memory given
    std::uint32_t otpBits = 0;   // page 3 as a number (byte 0 most significant)
    bool otpIsCapabilityContainer = false;
    // One line a lock byte group, e.g. "Static lock 0F 00: pages 3-7 locked;
    // block-locked: OTP, 4-9", "Dynamic lock 01 00 00: pages 16-17 locked",
    // "OTP bits: 00 00 00 01 (1 of 32 set)".
    std::vector<std::string> notes;
};

// memory: whole pages from page 0 (a shorter tail is ignored). Pages past the
// memory given are not in the map.
LockMap DecodeLocks(const TagKind* kind, const std::vector<std::uint8_t>& memory);
