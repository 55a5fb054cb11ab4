#pragma once

// Puts an NDEF message on a card of the Ultralight family (demo set-up; no
// lock rules apply).
//
// The data area runs from page 4 for as many bytes as the capability
// container in page 3 names (byte 2 times 8), and never into the dynamic lock
// or configuration pages. A card whose page 3 holds no capability container
// (byte 0 not E1: the Ultralight and EV1 kinds) gets one first, E1 10 SS 00,
// SS its user pages' bytes / 8:
//
//   ul, ulev1-20  48 bytes, SS 06     ulev1-41  128 bytes, SS 10
//   ulc           144 bytes, SS 12
//
// The message goes in as NdefMessageTlv (NdefEncoding.h) from page 4, the
// rest of the data area zeros. A message too long for the data area leaves
// the card as it was.

#include "sim/Bytes.h"
#include "sim/UltralightMemory.h"

#include <cstddef>
#include <string>

namespace sim {

inline constexpr int NdefFirstPage = 4;

// The bytes of the data area, by the card's capability container or, when it
// has none, by the one it would get.
std::size_t NdefDataBytes(const UltralightMemory& memory);

enum class NdefWriteResult { Written, TooLong };

NdefWriteResult WriteNdefMessage(UltralightMemory& memory, BytesView message);

// "the message takes N bytes, the data area holds M", for a TooLong.
std::string NdefTooLongText(const UltralightMemory& memory, BytesView message);

} // namespace sim
