#include "bench/support/ExchangeCounter.h"

#include "protocol/WireTime.h"

std::uint64_t ExchangeCounter::BytesOnWire() const
{
    std::uint64_t bytes = 0;
    for (const Exchange& e : exchanges_)
        bytes += e.sent + e.received;
    return bytes;
}

double ExchangeCounter::FloorMs(std::chrono::milliseconds usbLatency) const
{
    std::chrono::microseconds floor{0};
    for (const Exchange& e : exchanges_)
        floor += AnswerDelay(e.sent, e.received, usbLatency);
    return std::chrono::duration<double, std::milli>(floor).count();
}

FtStatus ExchangeCounter::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                  std::uint32_t* bytesRead)
{
    const FtStatus status = PassThroughDevice::FT_Read(handle, buffer, bytesToRead, bytesRead);
    if (status == FtOk && bytesRead != nullptr && !exchanges_.empty())
        exchanges_.back().received += *bytesRead;
    return status;
}

FtStatus ExchangeCounter::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                                   std::uint32_t* bytesWritten)
{
    const FtStatus status = PassThroughDevice::FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    if (status == FtOk && bytesWritten != nullptr)
        exchanges_.push_back({*bytesWritten, 0});
    return status;
}
