#pragma once

#include "cards/CardPoll.h"
#include "protocol/ByteBuffer.h"
#include "protocol/ReaderProtocol.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A card's UID as its card line shows it, kept in place (no allocation).
struct CardUid {
    std::array<std::uint8_t, ReaderProtocol::ActivateAnswer::UidField> bytes{};
    std::uint8_t length = 0;

    // The shown bytes of a found card.
    static CardUid Of(const FoundCard& card);
    ByteView View() const { return {bytes.data(), length}; }
    ByteBuffer Bytes() const { return {bytes.begin(), bytes.begin() + length}; }
    bool operator==(const CardUid&) const = default;
};

struct CardUidHash {
    std::size_t operator()(const CardUid& uid) const noexcept;
};
