// Tag memory as a Type 2 tag holds it: pages of four bytes from page 0
// (NFC Forum Type 2 Tag, the MIFARE Ultralight and NTAG21x datasheets'
// memory organisation), kept as the bytes of whole pages in order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int TagPageSize = 4; // bytes a page

// The four bytes of one page.
using PageBytes = std::array<std::uint8_t, TagPageSize>;

// The whole pages memory holds.
inline int WholePages(const std::vector<std::uint8_t>& memory)
{
    return static_cast<int>(memory.size() / TagPageSize);
}

// Where page starts in memory (which holds it).
inline std::size_t PageOffset(int page)
{
    return static_cast<std::size_t>(page) * TagPageSize;
}

// Page page of memory (which holds it).
inline PageBytes PageAt(const std::vector<std::uint8_t>& memory, int page)
{
    PageBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = memory[PageOffset(page) + i];
    return bytes;
}
