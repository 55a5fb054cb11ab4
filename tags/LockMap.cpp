#include "tags/LockMap.h"

#include "tags/HexDigits.h"

#include <bit>
#include <cstddef>

namespace {

constexpr int PageSize = 4;
constexpr int LockPage = 2;
constexpr int OtpPage = 3;
constexpr int StaticEnd = 16; // one past the pages of the static lock bits
constexpr int FirstDynamicPage = 16;
constexpr std::uint8_t CfgLck = 0x40; // in ACCESS, byte 0 of CFG1

// The static block-lock bits of Lock0, low to high, and what each freezes.
struct BlockLock {
    int first;
    int last;
    const char* name;
};
constexpr BlockLock StaticBlockLocks[] = {
    {3, 3, "OTP"},
    {4, 9, "4-9"},
    {10, 15, "10-15"},
};

int PagesIn(const std::vector<std::uint8_t>& memory)
{
    return static_cast<int>(memory.size() / PageSize);
}

const std::uint8_t* PageAt(const std::vector<std::uint8_t>& memory, int page)
{
    return memory.data() + static_cast<std::size_t>(page) * PageSize;
}

// "3-7, 9, 12-15": the pages in [first, end) for which `pick` holds, as runs.
template <typename Pick>
std::string PageRuns(int first, int end, Pick pick)
{
    std::string runs;
    for (int page = first; page < end; ++page) {
        if (!pick(page))
            continue;
        int last = page;
        while (last + 1 < end && pick(last + 1))
            ++last;
        runs += (runs.empty() ? "" : ", ") + std::to_string(page);
        if (last > page)
            runs += "-" + std::to_string(last);
        page = last;
    }
    return runs;
}

// "page 3", "pages 3-7, 9", "no pages".
template <typename Pick>
std::string PageList(int first, int end, Pick pick)
{
    int count = 0;
    for (int page = first; page < end; ++page)
        count += pick(page) ? 1 : 0;
    if (count == 0)
        return "no pages";
    return (count == 1 ? "page " : "pages ") + PageRuns(first, end, pick);
}

void DecodeStatic(const std::vector<std::uint8_t>& memory, LockMap& map)
{
    const std::uint8_t* lock = PageAt(memory, LockPage);
    const std::uint8_t lock0 = lock[2];
    const std::uint8_t lock1 = lock[3];
    const unsigned bits = (lock0 & 0xF8u) | (unsigned(lock1) << 8);
    std::string blockLocked;
    for (std::size_t i = 0; i < std::size(StaticBlockLocks); ++i) {
        const BlockLock& block = StaticBlockLocks[i];
        const bool frozen = (lock0 >> i) & 1u;
        if (frozen)
            blockLocked += (blockLocked.empty() ? "" : ", ") + std::string(block.name);
        for (int page = block.first; page <= block.last && page < PagesIn(memory); ++page) {
            PageLock& p = map.pages[static_cast<std::size_t>(page)];
            p.locked = (bits >> page) & 1u;
            p.frozen = frozen;
        }
    }
    std::string note =
        "Static lock " + SpacedHex(lock + 2, 2) + ": "
        + PageList(OtpPage, StaticEnd, [bits](int page) { return ((bits >> page) & 1u) != 0; })
        + " locked";
    if (!blockLocked.empty())
        note += "; block-locked: " + blockLocked;
    map.notes.push_back(note);
}

void DecodeOtp(const TagKind* kind, const std::vector<std::uint8_t>& memory, LockMap& map)
{
    const std::uint8_t* otp = PageAt(memory, OtpPage);
    map.otpBits = (std::uint32_t(otp[0]) << 24) | (std::uint32_t(otp[1]) << 16)
                  | (std::uint32_t(otp[2]) << 8) | otp[3];
    map.otpIsCapabilityContainer = RoleOfPage(kind, OtpPage, otp) == PageRole::CapabilityContainer;
    if (map.otpIsCapabilityContainer) {
        map.notes.push_back("Page 3 holds a capability container: " + SpacedHex(otp, 4));
        return;
    }
    map.notes.push_back("OTP bits: " + SpacedHex(otp, 4) + " ("
                        + std::to_string(std::popcount(map.otpBits)) + " of 32 set)");
}

void DecodeDynamic(const TagKind& kind, const std::vector<std::uint8_t>& memory, LockMap& map)
{
    const int lockPage = kind.dynamicLockPage;
    if (lockPage < 0 || kind.pagesPerLockBit <= 0)
        return;
    if (lockPage >= PagesIn(memory)) {
        map.notes.push_back("Dynamic lock: page " + std::to_string(lockPage) + " not read");
        return;
    }
    const std::uint8_t* lock = PageAt(memory, lockPage);
    const unsigned bits = lock[0] | (unsigned(lock[1]) << 8);
    const unsigned blockLocks = kind.blockLockByte ? lock[2] : 0u;
    const auto bitOf = [&kind](int page) {
        return (page - FirstDynamicPage) / kind.pagesPerLockBit;
    };
    const auto locked = [&](int page) { return bitOf(page) < 16 && ((bits >> bitOf(page)) & 1u); };
    const auto frozen = [&](int page) {
        return bitOf(page) < 16 && ((blockLocks >> (bitOf(page) / 2)) & 1u);
    };
    for (int page = FirstDynamicPage; page < lockPage; ++page)
        map.pages[static_cast<std::size_t>(page)] = {locked(page), frozen(page)};
    std::string note = "Dynamic lock " + SpacedHex(lock, kind.blockLockByte ? 3 : 2) + ": "
                       + PageList(FirstDynamicPage, lockPage, locked) + " locked";
    const std::string frozenRuns = PageRuns(FirstDynamicPage, lockPage, frozen);
    if (!frozenRuns.empty())
        note += "; block-locked: " + frozenRuns;
    map.notes.push_back(note);
}

void DecodeConfiguration(const TagKind& kind, const std::vector<std::uint8_t>& memory, LockMap& map)
{
    int cfg0 = -1;
    for (int page = 0; page < kind.pages && cfg0 < 0; ++page) {
        if (RoleOfPage(&kind, page) == PageRole::Configuration)
            cfg0 = page;
    }
    if (cfg0 < 0)
        return;
    const int cfg1 = cfg0 + 1;
    if (cfg1 >= PagesIn(memory)) {
        map.notes.push_back("Configuration lock: page " + std::to_string(cfg1) + " not read");
        return;
    }
    const std::uint8_t access = PageAt(memory, cfg1)[0];
    const bool locked = (access & CfgLck) != 0;
    for (int page : {cfg0, cfg1}) {
        PageLock& p = map.pages[static_cast<std::size_t>(page)];
        p.locked = locked;
        p.frozen = locked;
    }
    map.notes.push_back(std::string(locked ? "CFGLCK set" : "CFGLCK clear") + " (ACCESS "
                        + HexByte(access) + "): pages " + std::to_string(cfg0) + "-"
                        + std::to_string(cfg1) + (locked ? " locked" : " not locked"));
}

} // namespace

LockMap DecodeLocks(const TagKind* kind, const std::vector<std::uint8_t>& memory)
{
    LockMap map;
    const int pages = PagesIn(memory);
    map.pages.resize(static_cast<std::size_t>(pages));
    for (int page = 0; page < LockPage && page < pages; ++page)
        map.pages[static_cast<std::size_t>(page)] = {true, true};
    if (pages > LockPage)
        DecodeStatic(memory, map);
    if (pages > OtpPage)
        DecodeOtp(kind, memory, map);
    if (kind != nullptr) {
        DecodeDynamic(*kind, memory, map);
        DecodeConfiguration(*kind, memory, map);
    }
    return map;
}
