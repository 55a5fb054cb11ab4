// Tag memory as a Type 2 tag holds it: whole pages of four bytes from page 0
// (NFC Forum Type 2 Tag, the MIFARE Ultralight and NTAG21x datasheets'
// memory organisation). Pages are asked for by number; the bytes come out
// only as a whole, for writers and for decoders that walk them as a stream.
#pragma once

#include "tags/TagPages.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

class TagMemory {
public:
    TagMemory() = default;
    // The whole pages of bytes, in order. A last page short of four bytes
    // is left out: memory never holds part of a page. Whoever must refuse
    // such bytes instead (a file's reader) checks their count first.
    explicit TagMemory(std::span<const std::uint8_t> bytes);
    explicit TagMemory(std::initializer_list<PageBytes> pages);

    // Where page starts in Bytes(): for decoders that name byte positions.
    static constexpr std::size_t StartOf(int page) { return BytesOf(page); }
    // The bytes pages pages hold.
    static constexpr std::size_t BytesOf(int pages)
    {
        return static_cast<std::size_t>(pages) * TagPageSize;
    }

    int Pages() const { return static_cast<int>(bytes_.size() / TagPageSize); }
    bool Empty() const { return bytes_.empty(); }
    bool Has(int page) const { return page >= 0 && page < Pages(); }

    // Page page, or nothing when memory does not hold it.
    std::optional<PageBytes> Page(int page) const;
    // Page page, or four zero bytes when memory does not hold it.
    PageBytes PageOrZeros(int page) const { return Page(page).value_or(PageBytes{}); }
    // Byte index (0-3) of page, or nothing when memory does not hold it.
    std::optional<std::uint8_t> Byte(int page, int index) const;
    // Pages first..first+count-1 (those of them memory holds).
    TagMemory Pages(int first, int count) const;

    // Replaces page page; false (and nothing changed) when memory does not hold it.
    bool SetPage(int page, const PageBytes& bytes);
    // Replaces the pages from first on with pages; false (and nothing
    // changed) when memory does not hold them all.
    bool SetPages(int first, const TagMemory& pages);
    void Append(const PageBytes& page);
    void Append(const TagMemory& pages);

    // Every byte, page 0 first.
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

    bool operator==(const TagMemory&) const = default;

private:
    std::vector<std::uint8_t> bytes_;
};
