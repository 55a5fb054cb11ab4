#include "cli/TagTexts.h"

#include "tags/LockMap.h"
#include "tags/TagKind.h"
#include "tags/TagMemory.h"
#include "tagtext/TagWriteText.h"
#include "text/HexText.h"

#include <cstdio>

namespace {

std::string Ascii(const PageBytes& bytes)
{
    std::string text;
    for (const std::uint8_t b : bytes)
        text += b >= 0x20 && b < 0x7F ? static_cast<char>(b) : '.';
    return text;
}

std::string LockWords(const PageLock& lock)
{
    if (lock.locked)
        return lock.frozen ? "locked, frozen" : "locked";
    return lock.frozen ? "frozen open" : "";
}

} // namespace

std::vector<std::string> PageMapLines(const TagMemory& memory, int pages)
{
    const TagKind* kind = TagKindOfSize(pages);
    const LockMap locks = DecodeLocks(kind, memory);
    std::vector<std::string> lines;
    for (int page = 0; page < memory.Pages(); ++page) {
        const PageBytes bytes = memory.PageOrZeros(page);
        const PageLock lock = static_cast<std::size_t>(page) < locks.pages.size()
                                  ? locks.pages[static_cast<std::size_t>(page)]
                                  : PageLock{};
        char number[32];
        std::snprintf(number, sizeof number, "%3d (0x%02X)", page, page);
        std::string line = std::string(number) + "  " + SpacedHex(bytes.data(), bytes.size()) + "  "
                           + Ascii(bytes) + "  " + PageRoleName(RoleOfPage(kind, page, memory));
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
