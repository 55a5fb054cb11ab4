// The page of a Type 2 tag: four bytes (NFC Forum Type 2 Tag, the MIFARE
// Ultralight and NTAG21x datasheets' memory organisation). Tag memory of
// whole pages is TagMemory (tags/TagMemory.h).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int TagPageSize = 4; // bytes a page

// The four bytes of one page.
using PageBytes = std::array<std::uint8_t, TagPageSize>;
