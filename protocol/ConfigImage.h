#pragma once

// The reader's configuration image: EEPROM bytes 256 to 439, read by the
// board's firmware for its stand-alone access-control demo. Every address and
// byte value of the image is named here and nowhere else. Standard library
// only, so the simulated board and the tests can share it.

#include "protocol/Iso14443.h"

#include <cstdint>

namespace ConfigImage {

using Address = std::uint16_t;

// Access control mode flag: 0xA5 means active; 0xFF is written to switch the
// mode off, and any value other than 0xA5 reads as inactive.
inline constexpr Address ModeFlag = 256;
inline constexpr std::uint8_t ModeActive = 0xA5;
inline constexpr std::uint8_t ModeInactive = 0xFF;

// UID list: ten slots of eight bytes, slot 0 ("Card 1") first.
inline constexpr Address UidList = 264;
inline constexpr int SlotCount = 10;
inline constexpr int SlotSize = 8;
inline constexpr std::uint8_t EmptySlotByte =
    0xFF; // first byte of a free slot; a freed slot is all 0xFF

constexpr Address SlotAddress(int slot)
{
    return static_cast<Address>(UidList + SlotSize * slot);
}

// How a slot reads, decided by its first byte.
enum class SlotKind { Empty, LongUid, ShortUid };

constexpr SlotKind ClassifySlot(std::uint8_t firstByte)
{
    if (firstByte == EmptySlotByte)
        return SlotKind::Empty;
    if (firstByte == Iso14443::CascadeTag) // a 7-byte UID in its cascade form
        return SlotKind::LongUid;
    return SlotKind::ShortUid;
}

// Bytes of the slot that the window shows (bytes 0 .. ShownBytes-1).
constexpr int ShownBytes(SlotKind kind)
{
    switch (kind) {
    case SlotKind::Empty:
        return 0;
    case SlotKind::LongUid:
        return SlotSize;
    case SlotKind::ShortUid:
        return Iso14443::SingleUidSize;
    }
    return 0;
}

// LC-display lines, 16 bytes each; the EEPROM order of the three situations
// (polling, authorized, unauthorized) is not their order on screen.
inline constexpr int LineLength = 16;
inline constexpr std::uint8_t DefaultTextMark = 0xFF; // first byte: the reader's own text is shown
inline constexpr std::uint8_t PaddingByte = 0x20;

inline constexpr Address CardPollingLine1 = 344;
inline constexpr Address CardPollingLine2 = 360;
inline constexpr Address AuthorizedLine1 = 376;
inline constexpr Address AuthorizedLine2 = 392;
inline constexpr Address UnauthorizedLine1 = 408;
inline constexpr Address UnauthorizedLine2 = 424;

inline constexpr Address ImageFirst = ModeFlag;
inline constexpr Address ImageLast = UnauthorizedLine2 + LineLength - 1; // 439

static_assert(SlotAddress(SlotCount) == CardPollingLine1);
static_assert(ImageLast == 439);

} // namespace ConfigImage
