#pragma once

// The memory layouts of the Ultralight family, one row a chip (page numbers
// in hex; "2/bit": each dynamic lock bit locks two pages):
//
// clang-format off
//   kind      pages readable page 3       dyn. lock  configuration
//   ul        16    16       00 00 00 00  none       none
//   ntag213   45    45       E1 10 12 00  28, 2/bit  CFG 29-2A, PWD 2B, PACK 2C
//   ntag215   135   135      E1 10 3E 00  82, 16/bit CFG 83-84, PWD 85, PACK 86
//   ntag216   231   231      E1 10 6D 00  E2, 16/bit CFG E3-E4, PWD E5, PACK E6
//   ulev1-20  20    20       00 00 00 00  none       CFG 10-11, PWD 12, PACK 13
//   ulev1-41  41    41       00 00 00 00  24, 2/bit  CFG 25-26, PWD 27, PACK 28
//   ulc       48    44       00 00 00 00  28, own    counter 29, AUTH0 2A, AUTH1 2B,
//                                                    key 2C-2F
// clang-format on
//
// Pages 0-2 and the static lock bytes (page 2 bytes 2-3) are the Ultralight's
// on every chip. The dynamic lock page of NTAG21x and EV1: bytes 0 and 1 hold
// lock bits, bit 0 of byte 0 first, each making its group of pages from page
// 16 on read-only; bit n of byte 2 (the block-lock byte) freezes lock bits 2n
// and 2n+1. The Ultralight C's page 0x28 (MF0ICU2, lock bytes 2 and 3): byte
// 0 bit 0 freezes bits 1-3, which lock pages 16-19, 20-23, 24-27; bit 4
// freezes bits 5-7, which lock 28-31, 32-35, 36-39; in byte 1 bits 0-3 freeze
// bits 4-7, which lock page 0x29, 0x2A, 0x2B and 0x2C-0x2F.
//
// Password and PACK pages read as zeros; the Ultralight C's key pages are
// past its readable pages (a READ of them is refused) but can be written.
// The NTAG kinds come with a URI record in their user pages.
//
// Protection (this board never authenticates, so a protected page stays
// protected): NTAG21x and EV1 protect the pages from AUTH0 (CFG0 byte 3) on
// against writes, and against reads too with PROT (ACCESS bit 7, CFG1 byte
// 0); CFGLCK (ACCESS bit 6) makes CFG0 and CFG1 read-only. The Ultralight C
// protects from AUTH0 (page 0x2A byte 0, 0x03-0x2F; 0x30 and above: none)
// on, reads too unless bit 0 of AUTH1 (page 0x2B byte 0) is set. A READ of
// a read-protected page is refused, and one below it rolls over before it.
// Each of these takes effect as soon as it is written.

#include "sim/CardProfile.h"

#include <array>
#include <cstdint>
#include <span>

namespace sim {

struct ConfigPage {
    int page;
    std::array<std::uint8_t, 4> initial; // as the chip is delivered
    bool hidden;                         // reads as zeros (password, PACK)
};

enum class LockScheme {
    None,        // static lock bytes only
    PerBit,      // NTAG21x and EV1 dynamic lock bytes
    UltralightC, // the Ultralight C's page 0x28
};

enum class Protection {
    None,
    Password,  // NTAG21x and EV1: AUTH0 in the first configuration page, ACCESS in the next
    TripleDes, // Ultralight C: AUTH0 page 0x2A, AUTH1 page 0x2B
};

struct TagLayout {
    CardKind kind;
    int pages;    // of the chip
    int readable; // pages a READ reaches, 0 to readable - 1
    std::array<std::uint8_t, 4> page3;
    int dynamicLockPage; // -1: none
    LockScheme lockScheme;
    int pagesPerLockBit; // of PerBit dynamic lock bits
    bool blockLockByte;  // byte 2 of the dynamic lock page freezes lock bits
    std::array<std::uint8_t, 4> dynamicLockInitial;
    std::span<const ConfigPage> config;
    Protection protection;
    bool uriByDefault; // delivered with DefaultNdef (sim/DefaultNdef.h) from page 4
};

// The layout of a kind of the Ultralight family; nullptr for other kinds.
const TagLayout* TagLayoutOf(CardKind kind);
// The first page of the configuration area (pages when there is none).
int FirstConfigPage(const TagLayout& layout);

} // namespace sim
