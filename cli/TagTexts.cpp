#include "cli/TagTexts.h"

#include "tags/HexDigits.h"
#include "tags/LockMap.h"
#include "tags/TagKind.h"
#include "tagtext/TagWriteText.h"

#include <cstdio>

namespace {

constexpr int PageSize = 4;

std::string Ascii(const std::uint8_t* bytes)
{
    std::string text;
    for (int i = 0; i < PageSize; ++i)
        text += bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '.';
    return text;
}

std::string LockWords(const PageLock& lock)
{
    if (lock.locked)
        return lock.frozen ? "locked, frozen" : "locked";
    return lock.frozen ? "frozen open" : "";
}

} // namespace

std::vector<std::string> PageMapLines(const std::vector<std::uint8_t>& memory, int pages)
{
    const TagKind* kind = TagKindOfSize(pages);
    const int known = static_cast<int>(memory.size() / PageSize);
    const std::uint8_t* pageThree = known > 3 ? memory.data() + 3 * PageSize : nullptr;
    const LockMap locks = DecodeLocks(kind, memory);
    std::vector<std::string> lines;
    for (int page = 0; page < known; ++page) {
        const std::uint8_t* bytes = memory.data() + page * PageSize;
        const PageLock lock = static_cast<std::size_t>(page) < locks.pages.size()
                                  ? locks.pages[static_cast<std::size_t>(page)]
                                  : PageLock{};
        char number[32];
        std::snprintf(number, sizeof number, "%3d (0x%02X)", page, page);
        std::string line = std::string(number) + "  " + SpacedHex(bytes, PageSize) + "  "
                           + Ascii(bytes) + "  " + PageRoleName(RoleOfPage(kind, page, pageThree));
        if (const std::string words = LockWords(lock); !words.empty())
            line += ", " + words;
        lines.push_back(line);
    }
    return lines;
}

std::string ProtectedWords(const WritePlan& plan)
{
    return ProtectedText(plan).toStdString();
}
