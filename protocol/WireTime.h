#pragma once

// Time the reader's serial line needs to carry bytes: 115200 baud, 10 bits a
// byte (start, 8 data, stop), one way.

#include <chrono>
#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t WireBaud = 115200;
inline constexpr std::uint32_t WireBitsPerByte = 10;
// A pause this long on the line ends a frame: the board drops a request it has
// not received in full.
inline constexpr std::chrono::milliseconds WireFrameGap{10};

inline constexpr std::chrono::microseconds WireTime(std::size_t bytes)
{
    return std::chrono::microseconds(
        (static_cast<std::uint64_t>(bytes) * WireBitsPerByte * 1000000 + WireBaud - 1) / WireBaud);
}

// When the answer to a request is in at the PC, counted from the moment the
// request was written: the request over the wire, the answer over the wire,
// then the USB latency.
inline constexpr std::chrono::microseconds AnswerDelay(std::size_t requestBytes,
                                                       std::size_t answerBytes,
                                                       std::chrono::milliseconds usbLatency)
{
    return WireTime(requestBytes) + WireTime(answerBytes) + usbLatency;
}
