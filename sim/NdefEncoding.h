#pragma once

// NDEF content as the simulator writes it into a Type 2 tag: one message of
// one well-known record, wrapped in TLVs.
//
//   URI record    D1 01 LL 55 PP URI...      PP the prefix code, the URI
//                                            without its prefix
//   Text record   D1 01 LL 54 02 65 6E TEXT  UTF-8, language "en"
//
// D1: MB, ME, SR, TNF 1 (well known), type length 1, payload length LL. A
// payload of more than 255 bytes takes the long form: C1 01 and a four-byte
// length (most significant byte first).
//
// The prefix codes a URI may start with, the longest match taken:
//
//   01 "http://www."  02 "https://www."  03 "http://"  04 "https://"
//   05 "tel:"         06 "mailto:"       00 none of them
//
//   NDEF Message TLV  03 LL MESSAGE         LL the message length, below 255
//                     03 FF HH LL MESSAGE   from 255 to 65534 bytes
//   Terminator TLV    FE

#include "sim/Bytes.h"

#include <cstddef>
#include <string_view>

namespace sim {

inline constexpr std::size_t MaxNdefMessage = 0xFFFE;

Bytes NdefUriRecord(std::string_view uri);
// The text's bytes go in as they are (UTF-8).
Bytes NdefTextRecord(std::string_view text);

// The bytes the message takes with its TLV and the Terminator TLV.
std::size_t NdefTlvSize(std::size_t messageBytes);
// The Message TLV holding the message (at most MaxNdefMessage bytes; none is
// an empty message), then the Terminator TLV.
Bytes NdefMessageTlv(BytesView message);

} // namespace sim
