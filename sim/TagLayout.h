#pragma once

// The memory layouts of the Ultralight family, one row a chip:
//
//   kind      pages  page 3 (CC / OTP)  dynamic lock        configuration
//   ul        16     00 00 00 00        none                none
//   ntag213   45     E1 10 12 00        0x28, 2 pages a bit 0x29-0x2A, PWD 0x2B, PACK 0x2C
//   ntag215   135    E1 10 3E 00        0x82, 16 pages      0x83-0x84, PWD 0x85, PACK 0x86
//   ntag216   231    E1 10 6D 00        0xE2, 16 pages      0xE3-0xE4, PWD 0xE5, PACK 0xE6
//   ulev1-20  20     00 00 00 00        none                0x10-0x11, PWD 0x12, PACK 0x13
//   ulev1-41  41     00 00 00 00        0x24, 2 pages a bit 0x25-0x26, PWD 0x27, PACK 0x28
//   ulc       48     00 00 00 00        0x28, 4 pages a bit 0x29-0x2B, key 0x2C-0x2F
//
// Pages 0-2 and the static lock bytes (page 2 bytes 2-3) are the Ultralight's
// on every chip. The dynamic lock page: bytes 0 and 1 hold lock bits, bit 0
// of byte 0 first, each making its group of pages from page 16 on read-only;
// bit n of byte 2 (the block-lock byte) freezes lock bits 2n and 2n+1. The
// Ultralight C has no block-lock byte. Password, PACK and key pages read as
// zeros. The NTAG kinds come with a URI record in their user pages.

#include "sim/CardProfile.h"

#include <array>
#include <cstdint>
#include <span>

namespace sim {

struct ConfigPage {
    int page;
    std::array<std::uint8_t, 4> initial; // as the chip is delivered
    bool hidden;                         // reads as zeros (password, PACK, key)
};

struct TagLayout {
    CardKind kind;
    int pages;
    std::array<std::uint8_t, 4> page3;
    int dynamicLockPage; // -1: none
    int pagesPerLockBit; // of the dynamic lock bits
    bool blockLockByte;  // byte 2 of the dynamic lock page freezes lock bits
    std::array<std::uint8_t, 4> dynamicLockInitial;
    std::span<const ConfigPage> config;
    bool uriByDefault; // delivered with DefaultNdef (sim/DefaultNdef.h) from page 4
};

// The layout of a kind of the Ultralight family; nullptr for other kinds.
const TagLayout* TagLayoutOf(CardKind kind);
// The first page of the configuration area (pages when there is none).
int FirstConfigPage(const TagLayout& layout);

} // namespace sim
