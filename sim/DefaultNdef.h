#pragma once

// The content an NTAG comes with in the simulator: an NDEF Message TLV from
// page 4 holding one URI record, "https://orvanta.example", then the
// Terminator TLV (the encoding is NdefEncoding.h's).
//
//   03 14                       NDEF Message TLV, 20 bytes
//   D1 01 10 55                 MB ME SR, TNF 1, type length 1, payload 16, "U"
//   04 6F 72 76 ... 65          prefix "https://", "orvanta.example"
//   FE                          Terminator TLV

#include "sim/Bytes.h"
#include "sim/NdefCard.h"
#include "sim/UltralightMemory.h"

#include <string_view>

namespace sim {

inline constexpr std::string_view DefaultNdefUri = "https://orvanta.example";

// The TLV bytes above.
Bytes DefaultNdef();
// Writes them from page 4 on, the rest of the data area zeros; no rules apply.
void WriteDefaultNdef(UltralightMemory& memory);

} // namespace sim
