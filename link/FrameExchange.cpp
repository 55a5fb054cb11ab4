#include "link/FrameExchange.h"

#include "protocol/ReaderProtocol.h"

#include <algorithm>
#include <array>

namespace {
constexpr int MaxFrame = ReaderProtocol::HeaderSize + ReaderProtocol::MaxPayload;

bool CountFits(int count, std::size_t bufferSize)
{
    return count >= 0 && count <= ReaderProtocol::MaxPayload
           && static_cast<std::size_t>(count) <= bufferSize;
}

// Bytes waiting in the receive queue belong to no answer yet to come: the
// rest of an answer that did not line up, an answer that came after its read
// timeout, or bytes the reader sent unasked. Left there, they would start the
// next answer and shift it (and, after a late answer, every later one), so
// they are dropped before each request and after a bad frame. Bounded, so a
// reader that never stops sending cannot hold the GUI thread.
void DropQueuedBytes(UsbLink& link)
{
    constexpr int MaxRounds = 16;
    std::array<std::uint8_t, 256> sink{};
    for (int round = 0; round < MaxRounds; ++round) {
        std::uint32_t received = 0;
        if (link.ReadAvailable(sink, received) != FtOk || received == 0)
            break;
    }
}

ReaderResult BadFrame(UsbLink& link)
{
    DropQueuedBytes(link);
    return FrameError;
}
} // namespace

ReaderResult ExchangeFrame(UsbLink& link, std::uint8_t command, ByteView payload, int payloadCount,
                           ByteSpan answer, int expectedCount)
{
    if (!CountFits(payloadCount, payload.size()) || !CountFits(expectedCount, answer.size()))
        return LinkError;

    DropQueuedBytes(link);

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
            return BadFrame(link);
        std::copy_n(frame.begin() + ReaderProtocol::HeaderSize, expectedCount, answer.begin());
        return frame[ReaderProtocol::StatusOffset];
    }

    // 5 and 6. Nothing, or less than a header (a lone sync byte must not pass
    // as success), or a partial answer that is not a status-only answer.
    if (received < static_cast<std::uint32_t>(ReaderProtocol::HeaderSize))
        return BadFrame(link);
    if (frame[0] == ReaderProtocol::Sync && frame[ReaderProtocol::LengthOffset] == 0)
        return frame[ReaderProtocol::StatusOffset];
    return BadFrame(link);
}
