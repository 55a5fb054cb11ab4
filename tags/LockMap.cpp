#include "tags/LockMap.h"
#include "tags/Ndef.h"
#include "tags/TagMemory.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr int LockPage = 2;
constexpr int OtpPage = 3;
constexpr int FirstDynamicPage = 16;
constexpr std::uint8_t CfgLck = 0x40; // in ACCESS, byte 0 of CFG1

// A bit of a group of lock bytes: it locks pages first-last or, as a
// block-lock bit, freezes their lock bits.
struct LockBit {
    int byte; // in the group
    int bit;
    PageRun pages;
    bool blockLock;
};

// Lock0 and Lock1 of page 2 (MF0ICU1 "Lock byte 0 and 1").
constexpr std::array<LockBit, 16> StaticBits = {{
    {0, 0, {3, 3}, true},
    {0, 1, {4, 9}, true},
    {0, 2, {10, 15}, true},
    {0, 3, {3, 3}, false},
    {0, 4, {4, 4}, false},
    {0, 5, {5, 5}, false},
    {0, 6, {6, 6}, false},
    {0, 7, {7, 7}, false},
    {1, 0, {8, 8}, false},
    {1, 1, {9, 9}, false},
    {1, 2, {10, 10}, false},
    {1, 3, {11, 11}, false},
    {1, 4, {12, 12}, false},
    {1, 5, {13, 13}, false},
    {1, 6, {14, 14}, false},
    {1, 7, {15, 15}, false},
}};

// Page 0x28 of the MIFARE Ultralight C, lock bytes 2 and 3 of MF0ICU2 (byte
// 0 and 1 of the page): in byte 0 a block-lock bit for each of the areas
// 16-27 and 28-39 below their three lock bits of four pages each; byte 1
// the same for the counter, AUTH0, AUTH1 and the key pages, block-lock
// bits low and lock bits high.
constexpr std::array<LockBit, 16> UltralightCBits = {{
    {0, 0, {16, 27}, true},
    {0, 1, {16, 19}, false},
    {0, 2, {20, 23}, false},
    {0, 3, {24, 27}, false},
    {0, 4, {28, 39}, true},
    {0, 5, {28, 31}, false},
    {0, 6, {32, 35}, false},
    {0, 7, {36, 39}, false},
    {1, 0, {0x29, 0x29}, true},
    {1, 1, {0x2A, 0x2A}, true},
    {1, 2, {0x2B, 0x2B}, true},
    {1, 3, {0x2C, 0x2F}, true},
    {1, 4, {0x29, 0x29}, false},
    {1, 5, {0x2A, 0x2A}, false},
    {1, 6, {0x2B, 0x2B}, false},
    {1, 7, {0x2C, 0x2F}, false},
}};

// The dynamic lock bits of NTAG21x and EV1: bytes 0 and 1 a bit for each
// pagesPerLockBit pages from page 16, up to the lock page; bit n of byte 2
// freezes lock bits 2n and 2n+1.
std::vector<LockBit> PerBitDynamicBits(const TagKind& kind)
{
    std::vector<LockBit> bits;
    const int end = kind.dynamicLockPage;
    const auto pagesOf = [&](int lockBit, int count) {
        const int first = FirstDynamicPage + lockBit * kind.pagesPerLockBit;
        const int last = first + count * kind.pagesPerLockBit - 1;
        return PageRun{first, last < end ? last : end - 1};
    };
    for (int n = 0; n < 16; ++n) {
        const PageRun pages = pagesOf(n, 1);
        if (pages.first < end)
            bits.push_back({n / 8, n % 8, pages, false});
    }
    if (kind.blockLockByte) {
        for (int n = 0; n < 8; ++n) {
            const PageRun pages = pagesOf(2 * n, 2);
            if (pages.first < end)
                bits.push_back({2, n, pages, true});
        }
    }
    return bits;
}

// Applies the bits set in `group.bytes` to the map and lists them in the group.
template <typename Bits>
void Apply(const Bits& bits, LockBytes& group, LockMap& map)
{
    const int pages = static_cast<int>(map.pages.size());
    for (const LockBit& b : bits) {
        if (((group.bytes[static_cast<std::size_t>(b.byte)] >> b.bit) & 1u) == 0)
            continue;
        (b.blockLock ? group.frozen : group.locked).push_back(b.pages);
        for (int page = b.pages.first; page <= b.pages.last && page < pages; ++page) {
            PageLock& p = map.pages[static_cast<std::size_t>(page)];
            (b.blockLock ? p.frozen : p.locked) = true;
        }
    }
}

void DecodeStatic(const TagMemory& memory, LockMap& map)
{
    const PageBytes lock = memory.PageOrZeros(LockPage);
    map.staticLock.page = LockPage;
    map.staticLock.read = true;
    map.staticLock.bytes.assign(lock.begin() + 2, lock.end());
    Apply(StaticBits, map.staticLock, map);
}

void DecodeOtp(const TagMemory& memory, LockMap& map)
{
    const PageBytes otp = memory.PageOrZeros(OtpPage);
    map.otpRead = true;
    map.otpBits = (std::uint32_t(otp[0]) << 24) | (std::uint32_t(otp[1]) << 16)
                  | (std::uint32_t(otp[2]) << 8) | otp[3];
    // A capability container only when the NDEF decoding takes it for one:
    // an NTAG's page 3 as delivered is, but a page 3 without E1 is not.
    map.otpIsCapabilityContainer = ReadCapabilityContainer(otp.data()).Formatted();
}

void DecodeDynamic(const TagKind& kind, const TagMemory& memory, LockMap& map)
{
    const int lockPage = kind.dynamicLockPage;
    if (lockPage < 0 || kind.dynamicLocks == DynamicLocks::None)
        return;
    LockBytes& group = map.dynamicLock;
    group.page = lockPage;
    group.read = memory.Has(lockPage);
    if (!group.read)
        return;
    const PageBytes lock = memory.PageOrZeros(lockPage);
    group.bytes.assign(lock.begin(), lock.begin() + (kind.blockLockByte ? 3 : 2));
    if (kind.dynamicLocks == DynamicLocks::UltralightC)
        Apply(UltralightCBits, group, map);
    else
        Apply(PerBitDynamicBits(kind), group, map);
}

void DecodeConfiguration(const TagKind& kind, const TagMemory& memory, LockMap& map)
{
    int cfg0 = -1;
    for (int page = 0; page < kind.pages && cfg0 < 0; ++page) {
        if (RoleOfPage(&kind, page) == PageRole::Configuration)
            cfg0 = page;
    }
    if (cfg0 < 0)
        return;
    ConfigurationLock& config = map.configuration;
    config.cfg0 = cfg0;
    config.read = memory.Has(cfg0 + 1);
    if (!config.read)
        return;
    config.access = memory.PageOrZeros(cfg0 + 1)[0];
    config.locked = (config.access & CfgLck) != 0;
    for (int page : {cfg0, cfg0 + 1})
        map.pages[static_cast<std::size_t>(page)] = {config.locked, config.locked};
}

} // namespace

LockMap DecodeLocks(const TagKind* kind, const TagMemory& memory)
{
    LockMap map;
    const int pages = memory.Pages();
    map.pages.resize(static_cast<std::size_t>(pages));
    for (int page = 0; page < LockPage && page < pages; ++page)
        map.pages[static_cast<std::size_t>(page)] = {true, true};
    if (pages > LockPage)
        DecodeStatic(memory, map);
    if (pages > OtpPage)
        DecodeOtp(memory, map);
    if (kind != nullptr) {
        DecodeDynamic(*kind, memory, map);
        DecodeConfiguration(*kind, memory, map);
    }
    return map;
}

std::vector<int> PagesOf(const std::vector<PageRun>& runs)
{
    std::vector<int> pages;
    for (const PageRun& run : runs) {
        for (int page = run.first; page <= run.last; ++page)
            pages.push_back(page);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}
