#include "sim/UltralightMemory.h"

#include "protocol/Iso14443.h"

#include <algorithm>

namespace sim {

namespace {

constexpr int LockPage = 2;
constexpr int OtpPage = 3;
constexpr int FirstDynamicPage = 16;
constexpr std::size_t Lock0 = LockPage * UltralightMemory::PageSize + 2;
constexpr std::size_t Lock1 = Lock0 + 1;

// Lock0 bits 3..7 lock pages 3..7; Lock1 bits 0..7 lock pages 8..15.
std::uint16_t PageLockMask(std::uint8_t lock0, std::uint8_t lock1)
{
    return static_cast<std::uint16_t>(((lock0 & 0xF8u)) | (lock1 << 8));
}

// The lock bits that the block-lock bits of lock0 freeze, as a page mask.
std::uint16_t FrozenLockMask(std::uint8_t blockLocks)
{
    std::uint16_t frozen = 0;
    if (blockLocks & 0x01)
        frozen |= 0x0008; // L-OTP
    if (blockLocks & 0x02)
        frozen |= 0x03F0; // L9..L4
    if (blockLocks & 0x04)
        frozen |= 0xFC00; // L15..L10
    return frozen;
}

// The dynamic lock bits that the block-lock byte freezes: two a bit.
std::uint16_t FrozenDynamicMask(std::uint8_t blockLocks)
{
    std::uint16_t frozen = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if ((blockLocks >> bit) & 1u)
            frozen = static_cast<std::uint16_t>(frozen | (0x3u << (2 * bit)));
    }
    return frozen;
}

// The Ultralight C's page 0x28, as a 16-bit word (byte 0 low): the lock bits
// that each set block-lock bit freezes.
std::uint16_t FrozenUltralightCMask(std::uint16_t bits)
{
    std::uint16_t frozen = 0;
    if (bits & 0x0001u)
        frozen |= 0x000Eu; // pages 16-27
    if (bits & 0x0010u)
        frozen |= 0x00E0u; // pages 28-39
    for (int n = 0; n < 4; ++n) {
        if ((bits >> (8 + n)) & 1u)
            frozen = static_cast<std::uint16_t>(frozen | (1u << (12 + n))); // 0x29, 0x2A, 0x2B, key
    }
    return frozen;
}

// The pages each lock bit of the Ultralight C's page 0x28 locks, by bit.
struct PageSpan {
    int bit;
    int first;
    int last;
};
constexpr PageSpan UltralightCLocks[] = {
    {1, 16, 19}, {2, 20, 23},      {3, 24, 27},      {5, 28, 31},      {6, 32, 35},
    {7, 36, 39}, {12, 0x29, 0x29}, {13, 0x2A, 0x2A}, {14, 0x2B, 0x2B}, {15, 0x2C, 0x2F},
};

constexpr std::uint8_t Prot = 0x80;   // ACCESS bit 7
constexpr std::uint8_t CfgLck = 0x40; // ACCESS bit 6
constexpr int UltralightCAuth0Page = 0x2A;
constexpr int UltralightCAuth1Page = 0x2B;
constexpr int UltralightCFirstAuth0 = 0x03;
constexpr int UltralightCNoAuth0 = 0x30;
constexpr int UltralightCCounterPage = 0x29;
constexpr std::uint32_t CounterMax = 0xFFFF;

} // namespace

UltralightMemory::UltralightMemory(BytesView uid7)
    : UltralightMemory(*TagLayoutOf(CardKind::Ultralight), uid7)
{
}

UltralightMemory::UltralightMemory(const TagLayout& layout, BytesView uid7)
    : layout_(&layout), bytes_(static_cast<std::size_t>(layout.pages * PageSize), 0)
{
    const auto sn = [&](std::size_t i) { return uid7[i]; };
    bytes_[0] = sn(0);
    bytes_[1] = sn(1);
    bytes_[2] = sn(2);
    bytes_[3] = static_cast<std::uint8_t>(Iso14443::CascadeTag ^ sn(0) ^ sn(1) ^ sn(2));
    bytes_[4] = sn(3);
    bytes_[5] = sn(4);
    bytes_[6] = sn(5);
    bytes_[7] = sn(6);
    bytes_[8] = static_cast<std::uint8_t>(sn(3) ^ sn(4) ^ sn(5) ^ sn(6));
    bytes_[9] = InternalByte;
    SetPage(OtpPage, layout.page3);
    if (layout.dynamicLockPage >= 0)
        SetPage(layout.dynamicLockPage, layout.dynamicLockInitial);
    for (const ConfigPage& c : layout.config)
        SetPage(c.page, c.initial);
    Latch();
}

bool UltralightMemory::Hidden(int page) const
{
    return std::any_of(layout_->config.begin(), layout_->config.end(),
                       [page](const ConfigPage& c) { return c.page == page && c.hidden; });
}

UltralightMemory::Guard UltralightMemory::Protection() const
{
    const auto byteAt = [this](int page, int byte) {
        return bytes_[static_cast<std::size_t>(page * PageSize + byte)];
    };
    switch (layout_->protection) {
    case sim::Protection::None:
        break;
    case sim::Protection::Password: {
        const int cfg0 = FirstConfigPage(*layout_);
        const int auth0 = byteAt(cfg0, 3);
        return {std::min(auth0, Pages()), (byteAt(cfg0 + 1, 0) & Prot) != 0};
    }
    case sim::Protection::TripleDes: {
        const int auth0 = byteAt(UltralightCAuth0Page, 0);
        const bool reads = (byteAt(UltralightCAuth1Page, 0) & 0x01u) == 0;
        if (auth0 >= UltralightCNoAuth0)
            return {Pages(), reads};
        return {std::max(auth0, UltralightCFirstAuth0), reads};
    }
    }
    return {Pages(), false};
}

bool UltralightMemory::ConfigurationLocked(int page) const
{
    if (layout_->protection != sim::Protection::Password)
        return false;
    const int cfg0 = FirstConfigPage(*layout_);
    const std::uint8_t access = bytes_[static_cast<std::size_t>((cfg0 + 1) * PageSize)];
    return (access & CfgLck) != 0 && (page == cfg0 || page == cfg0 + 1);
}

UltralightMemory::Result UltralightMemory::Read(int page, std::array<std::uint8_t, 16>& out) const
{
    const Guard guard = Protection();
    const int end = guard.reads ? std::min(layout_->readable, guard.from) : layout_->readable;
    if (page < 0 || page >= end)
        return Result::Nak;
    for (int i = 0; i < 16; ++i) {
        const int at = (page * PageSize + i) % (end * PageSize);
        out[static_cast<std::size_t>(i)] =
            Hidden(at / PageSize) ? 0 : bytes_[static_cast<std::size_t>(at)];
    }
    return Result::Ok;
}

void UltralightMemory::WriteDynamicLock(int at, BytesView data4)
{
    const auto a = static_cast<std::size_t>(at);
    const std::uint16_t frozen =
        layout_->blockLockByte
            ? FrozenDynamicMask(static_cast<std::uint8_t>(latchedDynamicBlockLocks_))
            : 0;
    const std::uint16_t current = static_cast<std::uint16_t>(bytes_[a] | (bytes_[a + 1] << 8));
    const std::uint16_t asked = static_cast<std::uint16_t>(data4[0] | (data4[1] << 8));
    const std::uint16_t locks = static_cast<std::uint16_t>(current | (asked & ~frozen));
    bytes_[a] = static_cast<std::uint8_t>(locks & 0xFFu);
    bytes_[a + 1] = static_cast<std::uint8_t>(locks >> 8);
    if (layout_->blockLockByte)
        bytes_[a + 2] = static_cast<std::uint8_t>(bytes_[a + 2] | data4[2]);
}

void UltralightMemory::WriteUltralightCLock(int at, BytesView data4)
{
    const auto a = static_cast<std::size_t>(at);
    const std::uint16_t frozen = FrozenUltralightCMask(latchedDynamicBlockLocks_);
    const std::uint16_t current = static_cast<std::uint16_t>(bytes_[a] | (bytes_[a + 1] << 8));
    const std::uint16_t asked = static_cast<std::uint16_t>(data4[0] | (data4[1] << 8));
    const std::uint16_t bits = static_cast<std::uint16_t>(current | (asked & ~frozen));
    bytes_[a] = static_cast<std::uint8_t>(bits & 0xFFu);
    bytes_[a + 1] = static_cast<std::uint8_t>(bits >> 8);
}

UltralightMemory::Result UltralightMemory::WriteUltralightCCounter(int at, BytesView data4)
{
    const auto a = static_cast<std::size_t>(at);
    const std::uint32_t counter = bytes_[a] | (bytes_[a + 1] << 8);
    const bool first = counter == 0 && counterPending_ == 0;
    const std::uint32_t step = first ? (data4[0] | (data4[1] << 8)) : (data4[0] & 0x0Fu);
    if (counter + counterPending_ + step > CounterMax)
        return Result::Nak;
    counterPending_ += step;
    return Result::Ok;
}

UltralightMemory::Result UltralightMemory::Write(int page, BytesView data4)
{
    if (page < 0 || page >= Pages() || data4.size() < PageSize)
        return Result::Nak;
    if (page < LockPage || PageLocked(page) || page >= Protection().from
        || ConfigurationLocked(page))
        return Result::Nak;
    const auto at = static_cast<std::size_t>(page * PageSize);
    if (page == LockPage) {
        // Bytes 0 and 1 stay; lock bits are ORed in unless frozen.
        const std::uint16_t frozen = FrozenLockMask(latchedBlockLocks_);
        const std::uint16_t current = PageLockMask(bytes_[Lock0], bytes_[Lock1]);
        const std::uint16_t asked = PageLockMask(data4[2], data4[3]);
        const std::uint16_t locks = static_cast<std::uint16_t>(current | (asked & ~frozen));
        const std::uint8_t blockLocks =
            static_cast<std::uint8_t>((bytes_[Lock0] | data4[2]) & 0x07u);
        bytes_[Lock0] = static_cast<std::uint8_t>((locks & 0xF8u) | blockLocks);
        bytes_[Lock1] = static_cast<std::uint8_t>(locks >> 8);
        return Result::Ok;
    }
    if (page == layout_->dynamicLockPage) {
        if (layout_->lockScheme == LockScheme::UltralightC)
            WriteUltralightCLock(static_cast<int>(at), data4);
        else
            WriteDynamicLock(static_cast<int>(at), data4);
        return Result::Ok;
    }
    if (layout_->lockScheme == LockScheme::UltralightC && page == UltralightCCounterPage)
        return WriteUltralightCCounter(static_cast<int>(at), data4);
    for (std::size_t i = 0; i < PageSize; ++i) {
        if (page == OtpPage)
            bytes_[at + i] = static_cast<std::uint8_t>(bytes_[at + i] | data4[i]);
        else
            bytes_[at + i] = data4[i];
    }
    return Result::Ok;
}

// The pages the lock bytes in memory make read-only.
std::vector<bool> UltralightMemory::LockedByMemory() const
{
    std::vector<bool> locked(static_cast<std::size_t>(Pages()), false);
    const std::uint16_t statics = PageLockMask(bytes_[Lock0], bytes_[Lock1]);
    for (int page = OtpPage; page < std::min(16, Pages()); ++page)
        locked[static_cast<std::size_t>(page)] = (statics >> page) & 1u;
    const int dynamic = layout_->dynamicLockPage;
    if (dynamic < 0)
        return locked;
    const auto at = static_cast<std::size_t>(dynamic * PageSize);
    const unsigned bits = bytes_[at] | (bytes_[at + 1] << 8);
    if (layout_->lockScheme == LockScheme::UltralightC) {
        for (const PageSpan& span : UltralightCLocks) {
            for (int page = span.first; page <= span.last; ++page)
                locked[static_cast<std::size_t>(page)] = (bits >> span.bit) & 1u;
        }
        return locked;
    }
    for (int page = FirstDynamicPage; page < dynamic; ++page) {
        const int bit = (page - FirstDynamicPage) / layout_->pagesPerLockBit;
        locked[static_cast<std::size_t>(page)] = bit < 16 && ((bits >> bit) & 1u);
    }
    return locked;
}

void UltralightMemory::Latch()
{
    if (counterPending_ != 0) {
        const auto at = static_cast<std::size_t>(UltralightCCounterPage * PageSize);
        const std::uint32_t counter = bytes_[at] | (bytes_[at + 1] << 8);
        const std::uint32_t sum = counter + counterPending_;
        bytes_[at] = static_cast<std::uint8_t>(sum & 0xFFu);
        bytes_[at + 1] = static_cast<std::uint8_t>(sum >> 8);
        counterPending_ = 0;
    }
    latchedLocks_ = LockedByMemory();
    latchedBlockLocks_ = static_cast<std::uint8_t>(bytes_[Lock0] & 0x07u);
    const int dynamic = layout_->dynamicLockPage;
    latchedDynamicBlockLocks_ = 0;
    if (dynamic < 0)
        return;
    const auto at = static_cast<std::size_t>(dynamic * PageSize);
    if (layout_->lockScheme == LockScheme::UltralightC)
        latchedDynamicBlockLocks_ = static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    else
        latchedDynamicBlockLocks_ = bytes_[at + 2];
}

bool UltralightMemory::PageLocked(int page) const
{
    if (page < LockPage)
        return true;
    return page < Pages() && latchedLocks_[static_cast<std::size_t>(page)];
}

std::array<std::uint8_t, UltralightMemory::PageSize> UltralightMemory::Page(int page) const
{
    std::array<std::uint8_t, PageSize> out{};
    std::copy_n(bytes_.begin() + page * PageSize, PageSize, out.begin());
    return out;
}

void UltralightMemory::SetPage(int page, BytesView data4)
{
    std::copy_n(data4.begin(), PageSize, bytes_.begin() + page * PageSize);
}

} // namespace sim
