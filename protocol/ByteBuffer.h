#pragma once

#include <cstdint>
#include <span>
#include <vector>

// A zero-based run of bytes owned by the caller. Operations take views of it
// and say how many bytes they read or write.
using ByteBuffer = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;
using ByteSpan = std::span<std::uint8_t>;
