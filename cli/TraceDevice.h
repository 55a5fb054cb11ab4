// --trace: a device layer between the link and the real one that writes
// every frame on standard error as it passes, one line a frame: the time
// since the program started, the direction, the bytes in hex, the command
// and (for an answer) the status by name, and how long the answer took
// after its request.
//
//   12.041 ms  ->  A5 30 01 04                READ
//   12.733 ms  <-  A5 00 10 04 A1 ...         READ OK  (0.692 ms)
//  113.020 ms  <-  (nothing)                  READ  (100.215 ms, timed out)
#pragma once

#include "protocol/PassThroughDevice.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TraceDevice final : public PassThroughDevice {
public:
    using Clock = std::chrono::steady_clock;
    using LineSink = std::function<void(const std::string&)>;

    // start: time zero of the trace; sink: where each line goes.
    TraceDevice(FtDevice& inner, Clock::time_point start, LineSink sink);

    FtStatus FT_Close(FtHandle handle) override;
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override;
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override;

private:
    // The answer bytes gathered since the request, as one line.
    void FlushAnswer(const char* note);
    void Line(Clock::time_point at, const char* direction, const std::string& frame,
              const std::string& names);

    Clock::time_point start_;
    LineSink sink_;
    Clock::time_point requestAt_{};
    std::uint8_t command_ = 0;
    bool requestSent_ = false;
    std::vector<std::uint8_t> answer_;
};
