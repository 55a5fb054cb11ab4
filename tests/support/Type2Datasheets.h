// The seven kinds of the Ultralight family as their datasheets describe
// them, for the table tests of the workbench's decoding and, separately, of
// the simulator. Nothing here comes from our own code.
//
// Sources, by datasheet and section:
//   MF0ICU1   MIFARE Ultralight: "Memory organization", "Lock byte 0 and 1",
//             "OTP bytes", "READ" (address 00h-0Fh, roll-over to 00h)
//   MF0ULX1   MIFARE Ultralight EV1 (MF0UL11 20 pages, MF0UL21 41 pages):
//             "Memory organization", "Lock byte 0 and 1", "Lock byte 2 to 4"
//             (MF0UL21, two pages a bit, block-lock bits four pages each),
//             "Configuration pages" (CFG0 MOD RFUI RFUI AUTH0 = 00 00 00 FF,
//             CFG1 ACCESS VCTID RFUI RFUI = 00 05 00 00, PWD reads as 00h,
//             PACK reads as 00h), "READ" (roll-over at the last page)
//   MF0ICU2   MIFARE Ultralight C: 7.5 "Memory organization" (Table 5, pages
//             00h-2Fh), 7.5.2 "Lock byte 0 and 1", "Lock byte 2 and 3" (page
//             28h), 7.5.8 AUTH0 (2Ah) and AUTH1 (2Bh), 7.5.10 Table 13
//             "Initial memory organization" (28h 00 00, 29h 00 00, 2Ah 30h,
//             2Bh 00h), 9.2 "READ" (address 00h-2Bh; from 29h gives 29h, 2Ah,
//             2Bh, 00h; the key pages 2Ch-2Fh can never be read)
//   NTAG21x   NTAG213/215/216: 8.5 "Memory organization", 8.5.2 "Static lock
//             bytes", 8.5.3 "Dynamic Lock Bytes" (NTAG213 two pages a bit,
//             NTAG215/216 sixteen; block-lock bits two lock bits each),
//             8.5.6 "Capability Container" (E1 10 12/3E/6D 00), 8.5.7
//             "Configuration pages" (CFG0 = 04 00 00 FF, ACCESS = 00h, PWD
//             and PACK read as 00h), 10.2 "READ" (roll-over: from 2Ch on an
//             NTAG213 gives 2Ch, 00h, 01h, 02h)
//   NTAG203   NTAG203 Rev. 3.0: 8.5 "Memory organization" (Table 5, pages
//             00h-29h, lock bytes 28h, 16-bit counter 29h), 8.5.2 "Lock
//             bytes" (page 28h byte 0 as the Ultralight C's), 8.5.5 Table 7
//             "Initial memory organization" (03h E1 10 12 00, 04h 01 03 A0
//             10, 05h 44 03 00 FE), 8.8.5 "READ" (address 00h-29h; from 29h
//             gives 29h, 00h, 01h, 02h)
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

namespace datasheet {

// A bit of a lock byte and what setting it does: lock pages first-last, or
// (blockLock) freeze the lock bits of pages first-last. first > last: RFUI,
// it does nothing.
struct LockBit {
    int page;
    int byte;
    int bit;
    int first;
    int last;
    bool blockLock;
};

inline constexpr int Rfui = -1;

// The first `count` bytes of a page as delivered.
struct PageDefault {
    int page;
    int count;
    std::array<std::uint8_t, 4> bytes;
};

// What a READ from `from` gives: the four page numbers, in order.
struct Rollover {
    int from;
    std::array<int, 4> pages;
};

struct Kind {
    const char* simKey; // the simulator's name of the kind
    const char* name;   // as the workbench names a tag of that size
    int pages;          // readable, 0 to pages - 1; a READ of page `pages` is refused
    int userFirst;
    int userLast;
    bool capabilityContainer; // page 3 is a capability container as delivered
    int dynamicLockPage;      // -1: none
    int cfg0; // CFG0 of NTAG21x and EV1 (AUTH0 in byte 3, ACCESS in CFG1 byte 0); -1: none
    std::vector<LockBit>
        dynamicBits; // first, last, block-lock and RFUI bits of the dynamic lock page
    std::vector<PageDefault> defaults;
    std::vector<int> zeroPages;       // a READ gives zeros: password, PACK
    std::vector<int> unreadablePages; // a READ of them is refused: the Ultralight C's key
    std::vector<Rollover> rollovers;
};

// Static lock bytes, page 2 bytes 2 (Lock0) and 3 (Lock1), on every kind
// (MF0ICU1 "Lock byte 0 and 1"; the same in MF0ULX1, MF0ICU2 Table 6 and
// NTAG21x 8.5.2): BL-OTP, BL9-4, BL15-10 in Lock0 bits 0-2, L-OTP (page 3) in
// bit 3, L4-L7 in bits 4-7, L8-L15 in Lock1.
inline const std::vector<LockBit> StaticBits = {
    {2, 2, 0, 3, 3, true},  {2, 2, 1, 4, 9, true},    {2, 2, 2, 10, 15, true},
    {2, 2, 3, 3, 3, false}, {2, 2, 4, 4, 4, false},   {2, 2, 7, 7, 7, false},
    {2, 3, 0, 8, 8, false}, {2, 3, 7, 15, 15, false},
};

inline const std::vector<Kind> Kinds = {
    // MF0ICU1.
    {"ul",
     "MIFARE Ultralight (16 pages)",
     16,
     4,
     15,
     false,
     -1,
     -1,
     {},
     {{3, 4, {0x00, 0x00, 0x00, 0x00}}},
     {},
     {},
     {{0x0F, {0x0F, 0x00, 0x01, 0x02}}, {0x0D, {0x0D, 0x0E, 0x0F, 0x00}}}},
    // MF0ULX1, MF0UL11.
    {"ulev1-20",
     "MIFARE Ultralight EV1 (20 pages)",
     20,
     4,
     15,
     false,
     -1,
     0x10,
     {},
     {{3, 4, {0x00, 0x00, 0x00, 0x00}},
      {0x10, 4, {0x00, 0x00, 0x00, 0xFF}},
      {0x11, 2, {0x00, 0x05, 0, 0}}},
     {0x12, 0x13},
     {},
     {{0x13, {0x13, 0x00, 0x01, 0x02}}}},
    // MF0ULX1, MF0UL21: page 24h bytes 0-1 two pages a bit (16-35, then
    // RFUI), byte 2 BL 16-19 to 32-35 (then RFUI).
    {"ulev1-41",
     "MIFARE Ultralight EV1 (41 pages)",
     41,
     4,
     35,
     false,
     0x24,
     0x25,
     {{0x24, 0, 0, 16, 17, false},
      {0x24, 0, 7, 30, 31, false},
      {0x24, 1, 1, 34, 35, false},
      {0x24, 1, 2, 0, Rfui, false},
      {0x24, 2, 0, 16, 19, true},
      {0x24, 2, 4, 32, 35, true},
      {0x24, 2, 5, 0, Rfui, true}},
     {{3, 4, {0x00, 0x00, 0x00, 0x00}},
      {0x24, 3, {0x00, 0x00, 0x00, 0}},
      {0x25, 4, {0x00, 0x00, 0x00, 0xFF}},
      {0x26, 2, {0x00, 0x05, 0, 0}}},
     {0x27, 0x28},
     {},
     {{0x28, {0x28, 0x00, 0x01, 0x02}}}},
    // MF0ICU2: page 28h byte 0 BL 16-27, L 16-19, L 20-23, L 24-27, BL 28-39,
    // L 28-31, L 32-35, L 36-39 (bits 0-7); byte 1 bits 0-3 the block-lock
    // and bits 4-7 the lock bits of 29h, 2Ah, 2Bh and 2Ch-2Fh.
    {"ulc",
     "MIFARE Ultralight C (44 pages)",
     44,
     4,
     39,
     false,
     0x28,
     -1,
     {{0x28, 0, 0, 16, 27, true},
      {0x28, 0, 1, 16, 19, false},
      {0x28, 0, 3, 24, 27, false},
      {0x28, 0, 4, 28, 39, true},
      {0x28, 0, 5, 28, 31, false},
      {0x28, 0, 7, 36, 39, false},
      {0x28, 1, 0, 0x29, 0x29, true},
      {0x28, 1, 3, 0x2C, 0x2F, true},
      {0x28, 1, 4, 0x29, 0x29, false},
      {0x28, 1, 5, 0x2A, 0x2A, false},
      {0x28, 1, 7, 0x2C, 0x2F, false}},
     {{3, 4, {0x00, 0x00, 0x00, 0x00}},
      {0x28, 2, {0x00, 0x00, 0, 0}},
      {0x29, 2, {0x00, 0x00, 0, 0}},
      {0x2A, 1, {0x30, 0, 0, 0}},
      {0x2B, 1, {0x00, 0, 0, 0}}},
     {},
     {0x2C, 0x2D, 0x2E, 0x2F},
     {{0x29, {0x29, 0x2A, 0x2B, 0x00}}, {0x2B, {0x2B, 0x00, 0x01, 0x02}}}},
    // NTAG21x, NTAG213: page 28h bytes 0-1 two pages a bit (16-39, then
    // RFUI), byte 2 BL 16-19 to 36-39 (then RFUI).
    {"ntag213",
     "NTAG213 (45 pages)",
     45,
     4,
     39,
     true,
     0x28,
     0x29,
     {{0x28, 0, 0, 16, 17, false},
      {0x28, 1, 3, 38, 39, false},
      {0x28, 1, 4, 0, Rfui, false},
      {0x28, 2, 0, 16, 19, true},
      {0x28, 2, 5, 36, 39, true},
      {0x28, 2, 6, 0, Rfui, true}},
     {{3, 4, {0xE1, 0x10, 0x12, 0x00}},
      {0x28, 3, {0x00, 0x00, 0x00, 0}},
      {0x29, 4, {0x04, 0x00, 0x00, 0xFF}},
      {0x2A, 1, {0x00, 0, 0, 0}}},
     {0x2B, 0x2C},
     {},
     {{0x2C, {0x2C, 0x00, 0x01, 0x02}}}},
    // NTAG21x, NTAG215: page 82h byte 0 sixteen pages a bit (16-129), byte 1
    // RFUI, byte 2 BL 16-47 to 112-129 (then RFUI).
    {"ntag215",
     "NTAG215 (135 pages)",
     135,
     4,
     129,
     true,
     0x82,
     0x83,
     {{0x82, 0, 0, 16, 31, false},
      {0x82, 0, 7, 128, 129, false},
      {0x82, 1, 0, 0, Rfui, false},
      {0x82, 2, 0, 16, 47, true},
      {0x82, 2, 3, 112, 129, true},
      {0x82, 2, 4, 0, Rfui, true}},
     {{3, 4, {0xE1, 0x10, 0x3E, 0x00}},
      {0x82, 3, {0x00, 0x00, 0x00, 0}},
      {0x83, 4, {0x04, 0x00, 0x00, 0xFF}},
      {0x84, 1, {0x00, 0, 0, 0}}},
     {0x85, 0x86},
     {},
     {{0x86, {0x86, 0x00, 0x01, 0x02}}}},
    // NTAG21x, NTAG216: page E2h bytes 0-1 sixteen pages a bit (16-225,
    // then RFUI), byte 2 BL 16-47 to 208-225 (then RFUI).
    {"ntag216",
     "NTAG216 (231 pages)",
     231,
     4,
     225,
     true,
     0xE2,
     0xE3,
     {{0xE2, 0, 0, 16, 31, false},
      {0xE2, 1, 5, 224, 225, false},
      {0xE2, 1, 6, 0, Rfui, false},
      {0xE2, 2, 0, 16, 47, true},
      {0xE2, 2, 6, 208, 225, true},
      {0xE2, 2, 7, 0, Rfui, true}},
     {{3, 4, {0xE1, 0x10, 0x6D, 0x00}},
      {0xE2, 3, {0x00, 0x00, 0x00, 0}},
      {0xE3, 4, {0x04, 0x00, 0x00, 0xFF}},
      {0xE4, 1, {0x00, 0, 0, 0}}},
     {0xE5, 0xE6},
     {},
     {{0xE6, {0xE6, 0x00, 0x01, 0x02}}}},
};

// NTAG203: no simulated chip of its own (an Ultralight C read-protected from
// page 2Ah answers every READ alike), so it stands apart from Kinds. Page
// 28h byte 0: BL 16-27, L 16-19, L 20-23, L 24-27, BL 28-39, L 28-31, L
// 32-35, L 36-39 (bits 0-7).
inline const Kind Ntag203 = {
    "ntag203",
    "NTAG203 (42 pages), or MIFARE Ultralight C read-protected from page 0x2A",
    42,
    4,
    39,
    true,
    0x28,
    -1,
    {{0x28, 0, 0, 16, 27, true},
     {0x28, 0, 1, 16, 19, false},
     {0x28, 0, 2, 20, 23, false},
     {0x28, 0, 3, 24, 27, false},
     {0x28, 0, 4, 28, 39, true},
     {0x28, 0, 5, 28, 31, false},
     {0x28, 0, 6, 32, 35, false},
     {0x28, 0, 7, 36, 39, false}},
    {{3, 4, {0xE1, 0x10, 0x12, 0x00}},
     {4, 4, {0x01, 0x03, 0xA0, 0x10}},
     {5, 4, {0x44, 0x03, 0x00, 0xFE}},
     {0x28, 2, {0x00, 0x00, 0, 0}},
     {0x29, 2, {0x00, 0x00, 0, 0}}},
    {},
    {},
    {{0x29, {0x29, 0x00, 0x01, 0x02}}}};

// Test names show the kind, not its bytes.
inline void PrintTo(const Kind& kind, std::ostream* os)
{
    *os << kind.simKey;
}

} // namespace datasheet
