#pragma once

// The figures of ISO/IEC 14443-3 type A anticollision that both the PC side
// and the simulated board work with. Standard library only.

#include <cstdint>

namespace Iso14443 {

// Byte 0 of a cascade level's four bytes when the UID goes on at the next
// level; the level then carries only three UID bytes.
inline constexpr std::uint8_t CascadeTag = 0x88;
// Set in the SAK of a select that has not completed the UID.
inline constexpr std::uint8_t CascadeBit = 0x04;

// UID sizes: one, two or three cascade levels.
inline constexpr int SingleUidSize = 4;
inline constexpr int DoubleUidSize = 7;
inline constexpr int TripleUidSize = 10;

} // namespace Iso14443
