// What pages 0-2 say about a tag: its 7-byte UID, the manufacturer the first
// UID byte names, and the two check bytes.
//
//   page 0   SN0 SN1 SN2 BCC0      BCC0 = 0x88 ^ SN0 ^ SN1 ^ SN2
//   page 1   SN3 SN4 SN5 SN6
//   page 2   BCC1 ...              BCC1 = SN3 ^ SN4 ^ SN5 ^ SN6
#pragma once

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

TagSummary SummariseTag(const std::vector<std::uint8_t>& memory);

// The ISO/IEC 7816-6 manufacturer of the first UID byte, or nullptr.
const char* ManufacturerName(std::uint8_t code);
