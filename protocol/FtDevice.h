#pragma once

#include <cstdint>

// The nine calls of the USB-serial bridge's device library, as our own
// abstract device. Every call returns a status, FtOk (0) on success.
// A handle is valid from the FT_Open that handed it out until FT_Close; any
// call with a stale or unknown handle fails with FtInvalidHandle.

using FtHandle = std::uint32_t;
using FtStatus = std::int32_t;

enum : FtStatus {
    FtOk = 0,
    FtInvalidHandle = 1,
    FtDeviceNotFound = 2,
    FtDeviceNotOpened = 3,
    FtIoError = 4,
    FtInsufficientResources = 5,
    FtInvalidParameter = 6,
    FtInvalidBaudRate = 7,
};

// A USB transfer size the library accepts: a multiple of 64 from 64 to 64 kB.
inline constexpr bool ValidUsbTransferSize(std::uint32_t size)
{
    return size >= 64 && size <= 65536 && size % 64 == 0;
}

class FtDevice {
public:
    virtual ~FtDevice() = default;

    virtual FtStatus FT_Open(int deviceIndex, FtHandle* handle) = 0;
    virtual FtStatus FT_Close(FtHandle handle) = 0;
    virtual FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) = 0;
    virtual FtStatus FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                               std::uint8_t stopBits, std::uint8_t parity) = 0;
    virtual FtStatus FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                         std::uint32_t outTransferSize) = 0;
    virtual FtStatus FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                    std::uint32_t writeTimeoutMs) = 0;
    // Number of received bytes waiting to be read.
    virtual FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) = 0;
    // Returns as soon as bytesToRead bytes are in, or when the read timeout
    // has run out, with the count actually read.
    virtual FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                             std::uint32_t* bytesRead) = 0;
    virtual FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                              std::uint32_t* bytesWritten) = 0;
};
