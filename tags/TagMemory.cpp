/*
 * Keeps the pages as one flat byte vector whose length stays a multiple of four, so a page number
 * becomes an offset by multiplication; lookups and replacements check their range first, and
 * replacing leaves the length as it was.
 */
#include "tags/TagMemory.h"

#include <algorithm>

// Cuts the count down to a multiple of four: of 10 bytes, 10 - 10 % 4 = 8 are kept, two pages.
TagMemory::TagMemory(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.begin(),
             bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() - bytes.size() % TagPageSize))
{
}

TagMemory::TagMemory(std::initializer_list<PageBytes> pages)
{
    for (const PageBytes& page : pages)
        Append(page);
}

std::optional<PageBytes> TagMemory::Page(int page) const
{
    if (!Has(page))
        return std::nullopt;
    PageBytes bytes{};
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(StartOf(page)), TagPageSize,
                bytes.begin());
    return bytes;
}

std::optional<std::uint8_t> TagMemory::Byte(int page, int index) const
{
    if (!Has(page) || index < 0 || index >= TagPageSize)
        return std::nullopt;
    return bytes_[StartOf(page) + static_cast<std::size_t>(index)];
}

// A negative first is clipped without moving the end: Pages(-1, 3) stops before page 2 and gives
// pages 0 and 1.
TagMemory TagMemory::Pages(int first, int count) const
{
    TagMemory pages;
    for (int page = std::max(first, 0); page < first + count && Has(page); ++page)
        pages.Append(*Page(page));
    return pages;
}

bool TagMemory::SetPage(int page, const PageBytes& bytes)
{
    if (!Has(page))
        return false;
    std::copy(bytes.begin(), bytes.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>(StartOf(page)));
    return true;
}

bool TagMemory::SetPages(int first, const TagMemory& pages)
{
    // Tested before the copy, which would otherwise write past the vector's end.
    if (first < 0 || first + pages.Pages() > Pages())
        return false;
    std::copy(pages.bytes_.begin(), pages.bytes_.end(),
              bytes_.begin() + static_cast<std::ptrdiff_t>(StartOf(first)));
    return true;
}

void TagMemory::Append(const PageBytes& page)
{
    bytes_.insert(bytes_.end(), page.begin(), page.end());
}

void TagMemory::Append(const TagMemory& pages)
{
    bytes_.insert(bytes_.end(), pages.bytes_.begin(), pages.bytes_.end());
}
