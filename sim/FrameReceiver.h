#pragma once

// Collects request frames (A5 command N payload[N]) from the byte stream.
// Bytes before a sync byte are skipped; a partial frame waits for its
// remaining bytes until Reset() (the host calls it after a pause on the line).

#include "sim/Bytes.h"

#include <cstdint>
#include <optional>

namespace sim {

struct RequestFrame {
    std::uint8_t command = 0;
    Bytes payload;
};

class FrameReceiver {
public:
    // Takes one byte; returns a frame when this byte completed one.
    std::optional<RequestFrame> Push(std::uint8_t byte);
    void Reset();
    bool InFrame() const { return stage_ != Stage::Sync; }
    // Bytes skipped while looking for a sync byte, since construction.
    std::uint64_t SkippedBytes() const { return skipped_; }

private:
    enum class Stage { Sync, Command, Length, Payload };

    Stage stage_ = Stage::Sync;
    RequestFrame frame_;
    std::size_t length_ = 0;
    std::uint64_t skipped_ = 0;
};

} // namespace sim
