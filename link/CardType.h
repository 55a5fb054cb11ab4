#pragma once

#include "protocol/ByteBuffer.h"

#include <QString>
#include <cstdint>

// Card kinds recognised from an exact ATQA (on-air byte order) and SAK pair.
enum class CardType : int {
    Unidentified = 0,
    Ultralight = 1,
    Mifare1K = 2,
    Mifare4K = 3,
    DesFire = 4,
};

// atqa: at least 2 bytes, byte 0 first on air.
CardType IdentifyCardType(ByteView atqa, std::uint8_t sak);
QString CardTypeName(ByteView atqa, std::uint8_t sak);
