#pragma once

#include "protocol/PassThroughDevice.h"

#include <chrono>
#include <cstdint>
#include <vector>

// A device that passes every call on to another and notes what crossed the
// line: each write opens an exchange, the reads after it are its answer.
//
// The wire-time floor of the noted exchanges is the least time the simulated
// board's pacing allows (orvanta-reader-sim --wire-time): every request and
// its answer at 115200 baud, 10 bits a byte, then the USB latency once per
// answer. The simulator adds no other gap per frame.
class ExchangeCounter final : public PassThroughDevice {
public:
    explicit ExchangeCounter(FtDevice& device) : PassThroughDevice(device) {}

    void Reset() { exchanges_.clear(); }
    int Exchanges() const { return static_cast<int>(exchanges_.size()); }
    std::uint64_t BytesOnWire() const;
    double FloorMs(std::chrono::milliseconds usbLatency) const;

    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override;
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override;

private:
    struct Exchange {
        std::uint32_t sent = 0;
        std::uint32_t received = 0;
    };

    std::vector<Exchange> exchanges_;
};
