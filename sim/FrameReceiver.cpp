#include "sim/FrameReceiver.h"

#include "protocol/ReaderProtocol.h"

namespace sim {

std::optional<RequestFrame> FrameReceiver::Push(std::uint8_t byte)
{
    switch (stage_) {
    case Stage::Sync:
        if (byte == ReaderProtocol::Sync)
            stage_ = Stage::Command;
        else
            ++skipped_;
        return std::nullopt;
    case Stage::Command:
        frame_ = RequestFrame{byte, {}};
        stage_ = Stage::Length;
        return std::nullopt;
    case Stage::Length:
        length_ = byte;
        stage_ = Stage::Payload;
        break;
    case Stage::Payload:
        frame_.payload.push_back(byte);
        break;
    }
    if (frame_.payload.size() < length_)
        return std::nullopt;
    stage_ = Stage::Sync;
    return std::move(frame_);
}

void FrameReceiver::Reset()
{
    stage_ = Stage::Sync;
    frame_ = {};
    length_ = 0;
}

} // namespace sim
