// Which pages two memories disagree on.
#include "dumps/DumpFile.h"

#include <algorithm>

std::vector<int> DifferingPages(const std::vector<std::uint8_t>& a,
                                const std::vector<std::uint8_t>& b)
{
    const auto pagesOf = [](const std::vector<std::uint8_t>& memory) {
        return (memory.size() + DumpPageSize - 1) / DumpPageSize;
    };
    // The bytes of one page, fewer at the end of a memory or none past it.
    const auto page = [](const std::vector<std::uint8_t>& memory, std::size_t number) {
        const std::size_t start = std::min(memory.size(), number * DumpPageSize);
        const std::size_t end = std::min(memory.size(), start + DumpPageSize);
        return std::vector<std::uint8_t>(memory.begin() + static_cast<std::ptrdiff_t>(start),
                                         memory.begin() + static_cast<std::ptrdiff_t>(end));
    };
    std::vector<int> differing;
    const std::size_t pages = std::max(pagesOf(a), pagesOf(b));
    for (std::size_t number = 0; number < pages; ++number)
        if (page(a, number) != page(b, number))
            differing.push_back(static_cast<int>(number));
    return differing;
}
