#include "cli/TagTexts.h"

#include "cli/ReaderNames.h"
#include "tags/HexDigits.h"
#include "tags/LockMap.h"
#include "tags/TagKind.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>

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

// "page 4", "pages 3-7, 9", "no pages".
std::string PagesText(const std::vector<PageRun>& runs)
{
    const std::vector<int> pages = PagesOf(runs);
    if (pages.empty())
        return "no pages";
    return (pages.size() == 1 ? "page " : "pages ") + PageListText(pages);
}

std::string GroupLine(const char* title, const LockBytes& group)
{
    std::string line = std::string(title) + " " + SpacedHex(group.bytes.data(), group.bytes.size())
                       + ": " + PagesText(group.locked) + " locked";
    if (!group.frozen.empty())
        line += "; lock bits frozen for " + PagesText(group.frozen);
    return line;
}

} // namespace

std::vector<std::string> LockSummaryLines(const LockMap& map)
{
    std::vector<std::string> lines;
    if (map.staticLock.page >= 0 && map.staticLock.read)
        lines.push_back(GroupLine("static lock", map.staticLock));
    if (map.otpRead) {
        const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(map.otpBits >> 24),
                                       static_cast<std::uint8_t>(map.otpBits >> 16),
                                       static_cast<std::uint8_t>(map.otpBits >> 8),
                                       static_cast<std::uint8_t>(map.otpBits)};
        lines.push_back(map.otpIsCapabilityContainer
                            ? "page 3: capability container " + SpacedHex(bytes, 4)
                            : "page 3: OTP bits " + SpacedHex(bytes, 4) + " ("
                                  + std::to_string(std::popcount(map.otpBits)) + " of 32 set)");
    }
    if (map.dynamicLock.page >= 0)
        lines.push_back(map.dynamicLock.read
                            ? GroupLine("dynamic lock", map.dynamicLock)
                            : "dynamic lock: page " + std::to_string(map.dynamicLock.page)
                                  + " not read");
    if (map.configuration.cfg0 >= 0 && map.configuration.read) {
        const std::string pages = "pages " + std::to_string(map.configuration.cfg0) + "-"
                                  + std::to_string(map.configuration.cfg0 + 1);
        lines.push_back(std::string("CFGLCK ") + (map.configuration.locked ? "set" : "clear")
                        + " (ACCESS " + HexByte(map.configuration.access) + "): " + pages
                        + (map.configuration.locked ? " locked" : " not locked"));
    }
    return lines;
}

std::string ReadProblem(const TagRead& read)
{
    const std::string page =
        read.failedPage >= 0 ? " at page " + std::to_string(read.failedPage) : "";
    switch (read.end) {
    case TagReadEnd::Complete:
        return {};
    case TagReadEnd::NoCard:
        return "no card in the field (" + ResultText(read.result) + ")";
    case TagReadEnd::NotType2:
        return "the card is not a Type 2 tag (SAK " + HexByte(read.sak) + ")";
    case TagReadEnd::CardGone:
        return "the card stopped answering" + page + " (" + ResultText(read.result) + "); "
               + std::to_string(read.memory.size() / PageSize) + " pages were read";
    case TagReadEnd::CardRefused:
        return "the card refused a read" + page + " (protected by a password?)";
    case TagReadEnd::OtherCard:
        return "another card answered" + page + " during the read";
    case TagReadEnd::ReadProtected:
        return "the tag refused the reads from page " + std::to_string(read.failedPage)
               + " on: read-protected by a password; its size is unknown";
    }
    return "the read ended early";
}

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

const char* SkipReasonWords(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SerialNumber:
        return "serial number (never written)";
    case SkipReason::NotChosen:
        return "one-way, not named by --locks, --otp or --config";
    case SkipReason::Locked:
        return "locked on the card";
    case SkipReason::NotReadable:
        return "not readable (password, PACK, key, counter)";
    case SkipReason::Unchanged:
        return "the card holds them already";
    case SkipReason::NotUserData:
        return "not a user data page";
    }
    return "skipped";
}

std::string ProtectedWords(const WritePlan& plan)
{
    return "AUTH0 (" + HexByte(static_cast<std::uint8_t>(plan.auth0)) + ") protects pages "
           + PageListText(plan.protectedPages)
           + " against writes without the card's password, which this reader cannot send. "
             "Nothing was written.";
}

std::vector<std::string> WriteSummaryLines(const WritePlan& plan, const WriteReport& report)
{
    std::vector<std::string> lines;
    const std::size_t written = report.written.size();
    const char* pages = written == 1 ? " (page " : " (pages ";
    lines.push_back("written and read back equal: " + std::to_string(written)
                    + (written == 0 ? "" : pages + PageListText(report.written) + ")"));
    if (!report.unchecked.empty())
        lines.push_back("written, not readable to check: pages " + PageListText(report.unchecked));
    std::map<SkipReason, std::vector<int>> skipped;
    for (const auto& [page, reason] : plan.skipped)
        skipped[reason].push_back(page);
    for (const auto& [reason, pages] : skipped)
        lines.push_back(std::string("skipped, ") + SkipReasonWords(reason) + ": pages "
                        + PageListText(pages));
    for (const PageFailure& failure : report.failed)
        lines.push_back("failed: page " + std::to_string(failure.page) + ", "
                        + (failure.result == 0 ? std::string("read back different")
                                               : ResultText(failure.result)));
    if (!report.notReached.empty())
        lines.push_back("not written, the write stopped ("
                        + (report.otherCard ? std::string("another card answered")
                                            : ResultText(report.stopResult))
                        + "): pages " + PageListText(report.notReached));
    return lines;
}
