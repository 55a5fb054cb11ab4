#include "cards/CardUid.h"

#include "cards/CardLine.h"

#include <algorithm>

CardUid CardUid::Of(const FoundCard& card)
{
    CardUid uid;
    const int shown = std::min({ShownUidLength(card.uidLength), static_cast<int>(card.uid.size()),
                                static_cast<int>(uid.bytes.size())});
    std::copy_n(card.uid.begin(), shown, uid.bytes.begin());
    uid.length = static_cast<std::uint8_t>(shown);
    return uid;
}

// FNV-1a over the shown bytes and the length.
std::size_t CardUidHash::operator()(const CardUid& uid) const noexcept
{
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ull;
    };
    for (std::uint8_t byte : uid.View())
        mix(byte);
    mix(uid.length);
    return static_cast<std::size_t>(hash);
}
