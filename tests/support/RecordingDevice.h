#pragma once

#include "protocol/ByteBuffer.h"
#include "protocol/FtDevice.h"

#include <functional>
#include <vector>

// Passes every call on to another device and keeps every buffer written, so
// tests over a real backend can still check the requests on the wire. A hook
// runs before each write is passed on (a test takes a card away there).
class RecordingDevice final : public FtDevice {
public:
    explicit RecordingDevice(FtDevice& inner) : inner_(inner) {}

    // Called with the number of writes so far, this one counted.
    std::function<void(int writes)> beforeWrite;

    const std::vector<ByteBuffer>& Writes() const { return writes_; }
    void ClearWrites() { writes_.clear(); }

    // Command byte of every request frame written.
    std::vector<std::uint8_t> Commands() const
    {
        std::vector<std::uint8_t> out;
        for (const ByteBuffer& w : writes_)
            if (w.size() >= 2)
                out.push_back(w[1]);
        return out;
    }
    // EEPROM address of every request of the given command (0xF6 or 0xF5).
    std::vector<int> Addresses(std::uint8_t command) const
    {
        std::vector<int> out;
        for (const ByteBuffer& w : writes_)
            if (w.size() >= 5 && w[1] == command)
                out.push_back((w[3] ? 0x100 : 0) | w[4]);
        return out;
    }

    FtStatus FT_Open(int deviceIndex, FtHandle* handle) override
    {
        return inner_.FT_Open(deviceIndex, handle);
    }
    FtStatus FT_Close(FtHandle handle) override { return inner_.FT_Close(handle); }
    FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) override
    {
        return inner_.FT_SetBaudRate(handle, baudRate);
    }
    FtStatus FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                       std::uint8_t stopBits, std::uint8_t parity) override
    {
        return inner_.FT_SetDataCharacteristics(handle, wordLength, stopBits, parity);
    }
    FtStatus FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                 std::uint32_t outTransferSize) override
    {
        return inner_.FT_SetUSBParameters(handle, inTransferSize, outTransferSize);
    }
    FtStatus FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                            std::uint32_t writeTimeoutMs) override
    {
        return inner_.FT_SetTimeouts(handle, readTimeoutMs, writeTimeoutMs);
    }
    FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) override
    {
        return inner_.FT_GetQueueStatus(handle, bytesWaiting);
    }
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override
    {
        return inner_.FT_Read(handle, buffer, bytesToRead, bytesRead);
    }
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        writes_.emplace_back(bytes, bytes + bytesToWrite);
        if (beforeWrite)
            beforeWrite(static_cast<int>(writes_.size()));
        return inner_.FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    }

private:
    FtDevice& inner_;
    std::vector<ByteBuffer> writes_;
};
