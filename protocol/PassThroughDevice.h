// A device that hands every call on to another one: the base of the layers
// that sit between the link and a device (a trace, a counter, the device
// chosen at open). A subclass overrides only the calls it looks at and calls
// the base for the rest; Forward changes which device answers.
#pragma once

#include "protocol/FtDevice.h"

class PassThroughDevice : public FtDevice {
public:
    explicit PassThroughDevice(FtDevice& inner) : inner_(&inner) {}

    FtStatus FT_Open(int deviceIndex, FtHandle* handle) override
    {
        return inner_->FT_Open(deviceIndex, handle);
    }
    FtStatus FT_Close(FtHandle handle) override { return inner_->FT_Close(handle); }
    FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) override
    {
        return inner_->FT_SetBaudRate(handle, baudRate);
    }
    FtStatus FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                       std::uint8_t stopBits, std::uint8_t parity) override
    {
        return inner_->FT_SetDataCharacteristics(handle, wordLength, stopBits, parity);
    }
    FtStatus FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                 std::uint32_t outTransferSize) override
    {
        return inner_->FT_SetUSBParameters(handle, inTransferSize, outTransferSize);
    }
    FtStatus FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                            std::uint32_t writeTimeoutMs) override
    {
        return inner_->FT_SetTimeouts(handle, readTimeoutMs, writeTimeoutMs);
    }
    FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) override
    {
        return inner_->FT_GetQueueStatus(handle, bytesWaiting);
    }
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override
    {
        return inner_->FT_Read(handle, buffer, bytesToRead, bytesRead);
    }
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override
    {
        return inner_->FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    }

protected:
    void Forward(FtDevice& inner) { inner_ = &inner; }

private:
    FtDevice* inner_;
};
