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

FtStatus ExchangeCounter::FT_Open(int deviceIndex, FtHandle* handle)
{
    return device_.FT_Open(deviceIndex, handle);
}

FtStatus ExchangeCounter::FT_Close(FtHandle handle)
{
    return device_.FT_Close(handle);
}

FtStatus ExchangeCounter::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    return device_.FT_SetBaudRate(handle, baudRate);
}

FtStatus ExchangeCounter::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                    std::uint8_t stopBits, std::uint8_t parity)
{
    return device_.FT_SetDataCharacteristics(handle, wordLength, stopBits, parity);
}

FtStatus ExchangeCounter::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                              std::uint32_t outTransferSize)
{
    return device_.FT_SetUSBParameters(handle, inTransferSize, outTransferSize);
}

FtStatus ExchangeCounter::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                         std::uint32_t writeTimeoutMs)
{
    return device_.FT_SetTimeouts(handle, readTimeoutMs, writeTimeoutMs);
}

FtStatus ExchangeCounter::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    return device_.FT_GetQueueStatus(handle, bytesWaiting);
}

FtStatus ExchangeCounter::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                  std::uint32_t* bytesRead)
{
    const FtStatus status = device_.FT_Read(handle, buffer, bytesToRead, bytesRead);
    if (status == FtOk && bytesRead != nullptr && !exchanges_.empty())
        exchanges_.back().received += *bytesRead;
    return status;
}

FtStatus ExchangeCounter::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                                   std::uint32_t* bytesWritten)
{
    const FtStatus status = device_.FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    if (status == FtOk && bytesWritten != nullptr)
        exchanges_.push_back({*bytesWritten, 0});
    return status;
}
