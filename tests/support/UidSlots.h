#pragma once

// The reader's list of cards in its EEPROM, as the board's memory map gives
// it: ten slots of eight bytes from address 264 (slot n at 264 + 8 * (n - 1),
// n from 1), 0xFF throughout when free. A 4-byte UID stands in the first four
// bytes of its slot, padded with 0xFF.
#include "protocol/ByteBuffer.h"
#include "sim/BoardEeprom.h"

#include <cstddef>

namespace uidslots {

constexpr int FirstSlot = 264;
constexpr int SlotSize = 8;
constexpr int SlotCount = 10;

constexpr int SlotAddress(int n)
{
    return FirstSlot + SlotSize * (n - 1);
}

// The UID as its slot holds it: padded with 0xFF to the slot's size.
inline ByteBuffer Padded(ByteBuffer uid)
{
    uid.resize(SlotSize, 0xFF);
    return uid;
}

inline ByteBuffer ReadSlot(const sim::BoardEeprom& eeprom, int n)
{
    ByteBuffer bytes;
    for (int j = 0; j < SlotSize; ++j)
        bytes.push_back(eeprom.Read(SlotAddress(n) + j));
    return bytes;
}

// Writes the slot's eight bytes.
inline void WriteSlot(sim::BoardEeprom& eeprom, int n, const ByteBuffer& bytes)
{
    for (int j = 0; j < SlotSize; ++j)
        eeprom.Write(SlotAddress(n) + j, bytes[static_cast<std::size_t>(j)]);
}

} // namespace uidslots
