// What pages 0-2 say about a tag: its 7-byte UID, the manufacturer the first
// UID byte names, and the two check bytes.
//
//   page 0   SN0 SN1 SN2 BCC0      BCC0 = 0x88 ^ SN0 ^ SN1 ^ SN2
//   page 1   SN3 SN4 SN5 SN6
//   page 2   BCC1 ...              BCC1 = SN3 ^ SN4 ^ SN5 ^ SN6
//
// And how the tag guards its pages, from its configuration pages as read:
//   NTAG21x, EV1   CFG0 byte 3 AUTH0: the first page a password protects (past
//                  the last page: none); CFG1 byte 0 ACCESS, bits high to low:
//                  PROT (reads protected too), CFGLCK (CFG0/CFG1 read-only),
//                  RFUI, NFC_CNT_EN and NFC_CNT_PWD_PROT (NTAG21x; RFUI on
//                  EV1), AUTHLIM (3 bits, 0: attempts not limited)
//   Ultralight C   page 0x2A byte 0 AUTH0 (0x03-0x2F; 0x30 and above: none),
//                  page 0x2B byte 0 AUTH1: bit 0 set protects writes only
#pragma once

#include "tags/TagKind.h"
#include "tags/TagMemory.h"

#include <cstdint>
#include <string>
#include <vector>

struct TagSummary {
    bool valid = false;            // the memory held pages 0-2
    std::vector<std::uint8_t> uid; // SN0..SN6
    std::string manufacturer;      // "NXP Semiconductors", or "unknown (0xNN)"
    bool bcc0Ok = false;
    bool bcc1Ok = false;
    std::string bcc0; // "BCC0 88 ok", "BCC0 wrong: 3A, expected 3B"
    std::string bcc1;
};

TagSummary SummariseTag(const TagMemory& memory);

struct TagProtection {
    Protection scheme = Protection::None; // of the kind; None without a kind
    bool read = false;                    // the configuration pages are in the memory
    int auth0 = 0;                        // as read
    bool active = false;                  // AUTH0 names a page of the tag
    int from = 0;                         // the first protected page, when active
    bool reads = false;                   // reads are protected too (PROT, AUTH1)
    std::uint8_t access = 0;              // ACCESS of NTAG21x and EV1
    bool cfgLock = false;                 // CFGLCK
    bool nfcCounter = false;              // NFC_CNT_EN (NTAG21x)
    bool nfcCounterProtected = false;     // NFC_CNT_PWD_PROT (NTAG21x)
    int authLimit = 0;                    // AUTHLIM
};

TagProtection DecodeProtection(const TagKind* kind, const TagMemory& memory);

// The ISO/IEC 7816-6 manufacturer of the first UID byte, or nullptr.
const char* ManufacturerName(std::uint8_t code);
