// The activation the whole-tag read and the writes start with, and repeat
// after every NAK: RF reset, REQA, anticollision and select (0x42).
#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <cstdint>
#include <vector>

class ReaderCommands;

struct ActivatedTag {
    std::array<std::uint8_t, 2> atqa{};
    std::vector<std::uint8_t> uid; // as many bytes as the reader counts, at most 8
    std::uint8_t sak = 0;
};

// Fills tag only on success.
ReaderResult ActivateTag(ReaderCommands& reader, ActivatedTag& tag);
