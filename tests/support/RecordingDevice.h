#pragma once

#include "protocol/ByteBuffer.h"
#include "protocol/PassThroughDevice.h"

#include <functional>
#include <vector>

// Passes every call on to another device and keeps every buffer written, so
// tests over a real backend can still check the requests on the wire. A hook
// runs before each write is passed on (a test takes a card away there).
class RecordingDevice final : public PassThroughDevice {
public:
    explicit RecordingDevice(FtDevice& inner) : PassThroughDevice(inner) {}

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

    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override
    {
        const auto* bytes = static_cast<const std::uint8_t*>(buffer);
        writes_.emplace_back(bytes, bytes + bytesToWrite);
        if (beforeWrite)
            beforeWrite(static_cast<int>(writes_.size()));
        return PassThroughDevice::FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    }

private:
    std::vector<ByteBuffer> writes_;
};
