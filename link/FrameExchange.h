#pragma once

#include "link/UsbLink.h"
#include "protocol/ByteBuffer.h"

#include <cstdint>

// Result of every reader operation: 0 success, 0x01..0xFF the status byte of a
// valid answer frame, or one of the two codes below (both above any status).
using ReaderResult = std::int32_t;

inline constexpr ReaderResult FrameError = 0x0F00; // no valid answer frame came back
inline constexpr ReaderResult LinkError = 0x1F00;  // the USB transfer itself failed

// Sends A5 command payloadCount payload[0..payloadCount) and judges the answer.
// The data of a valid full answer is copied into answer[0..expectedCount)
// whatever its status; on every other outcome answer is left untouched.
// A payloadCount or expectedCount outside 0..255 or beyond its buffer is a
// caller error: nothing is sent and the result is LinkError.
// Whatever waits in the receive queue before the request (an answer that came
// after its timeout, bytes sent unasked) is dropped, so it cannot pass as
// this request's answer; after a FrameError the bytes still queued are
// dropped too, so one stray byte spoils one exchange, not all that follow.
ReaderResult ExchangeFrame(UsbLink& link, std::uint8_t command, ByteView payload, int payloadCount,
                           ByteSpan answer, int expectedCount);
