#include "FrameExchange.h"

#include "ReaderProtocol.h"

#include <algorithm>
#include <array>

namespace {
constexpr int MaxFrame = ReaderProtocol::HeaderSize + ReaderProtocol::MaxPayload;

bool CountFits(int count, std::size_t bufferSize)
{
    return count >= 0 && count <= ReaderProtocol::MaxPayload
           && static_cast<std::size_t>(count) <= bufferSize;
}

// An answer that did not line up leaves the rest of the reader's bytes in
// the receive queue. Left there, they would start every later answer and
// shift it by as many bytes, so that every exchange after one stray byte
// failed. What is still waiting after a bad frame is therefore dropped, and
// the next exchange lines up again. Bounded, so a reader that never stops
// sending cannot hold the GUI thread.
ReaderResult DropQueuedBytes(UsbLink& link)
{
    constexpr int MaxRounds = 16;
    std::array<std::uint8_t, 256> sink{};
    for (int round = 0; round < MaxRounds; ++round) {
        std::uint32_t received = 0;
        if (link.ReadAvailable(sink, received) != FtOk || received == 0)
            break;
    }
    return FrameError;
}
} // namespace

ReaderResult ExchangeFrame(UsbLink& link, std::uint8_t command, ByteView payload, int payloadCount,
                           ByteSpan answer, int expectedCount)
{
    if (!CountFits(payloadCount, payload.size()) || !CountFits(expectedCount, answer.size()))
        return LinkError;

    // 1. The request frame.
    std::array<std::uint8_t, MaxFrame> request{};
    request[0] = ReaderProtocol::Sync;
    request[1] = command;
    request[2] = static_cast<std::uint8_t>(payloadCount);
    std::copy_n(payload.begin(), payloadCount, request.begin() + ReaderProtocol::HeaderSize);

    // 2. One transfer asking for the full answer.
    std::array<std::uint8_t, MaxFrame> frame{};
    const auto fullSize = static_cast<std::uint32_t>(expectedCount + ReaderProtocol::HeaderSize);
    std::uint32_t received = 0;
    const FtStatus status = link.Transfer(
        request, static_cast<std::uint32_t>(payloadCount + ReaderProtocol::HeaderSize), frame,
        fullSize, received);

    // 3. The transfer itself failed.
    if (status != FtOk && status != UsbLink::ShortRead)
        return LinkError;

    // 4. A full answer.
    if (received == fullSize) {
        if (frame[0] != ReaderProtocol::Sync
            || frame[ReaderProtocol::LengthOffset] != expectedCount)
            return DropQueuedBytes(link);
        std::copy_n(frame.begin() + ReaderProtocol::HeaderSize, expectedCount, answer.begin());
        return frame[ReaderProtocol::StatusOffset];
    }

    // 5 and 6. Nothing, or less than a header (a lone sync byte must not pass
    // as success), or a partial answer that is not a status-only answer.
    if (received < static_cast<std::uint32_t>(ReaderProtocol::HeaderSize))
        return DropQueuedBytes(link);
    if (frame[0] == ReaderProtocol::Sync && frame[ReaderProtocol::LengthOffset] == 0)
        return frame[ReaderProtocol::StatusOffset];
    return DropQueuedBytes(link);
}
