// The bytes of tag memory as a vector, for tests that compare or change them
// as bytes.
#pragma once

#include "tags/TagMemory.h"

#include <cstdint>
#include <vector>

inline std::vector<std::uint8_t> VectorOf(const TagMemory& memory)
{
    return {memory.Bytes().begin(), memory.Bytes().end()};
}
