#pragma once

#include "protocol/FtDevice.h"
#include "sim/LinePacing.h"
#include "sim/ReaderBoard.h"

#include <chrono>
#include <cstdint>
#include <deque>

// The device layer over the in-process simulated board (ORVANTA_PORT=sim).
//
// Every FT_Write hands its bytes to the board at once; the board's answers
// and unasked bytes are queued for FT_Read. FT_Read returns as soon as the
// count asked for is in, otherwise when the read timeout has run out, so a
// status-only answer to a command that expects data costs the full timeout,
// as on the wire.
//
// Clocks:
//  - RealTime (default): the timeout and the wire time are waited for on the
//    steady clock.
//  - Virtual: nothing ever sleeps; a virtual clock advances by what would
//    have been waited, so window tests stay fast and can still assert that a
//    timeout was (or was not) waited for (WaitedMs, NowMs).
//
// Wire-time emulation (off by default): bytes become readable as LinePacing.h
// says, with the USB latency on top; without it the latency is not added
// either.
//
// Handle rules as for every device: FT_Open(0) hands out a fresh handle;
// calls with a stale handle (after FT_Close) or an unknown one fail with
// FtInvalidHandle; FT_Open of a missing device (SetAttached(false), or an
// index other than 0) fails with FtDeviceNotFound and changes nothing.
// Detaching while open is a pulled cable: every call but FT_Close fails with
// FtIoError. Bytes queued for a handle are dropped when it is closed.
//
// Not thread-safe: use it from one thread (the GUI thread).
class SimDevice final : public FtDevice {
public:
    enum class Clock { RealTime, Virtual };

    struct Options {
        Clock clock = Clock::RealTime;
        bool emulateWireTime = false;
        std::uint32_t usbLatencyMs = 0;
    };

    SimDevice();
    explicit SimDevice(Options options);

    sim::ReaderBoard& Board() { return board_; }
    const sim::ReaderBoard& Board() const { return board_; }
    const Options& GetOptions() const { return options_; }

    void SetAttached(bool attached) { attached_ = attached; }
    bool IsAttached() const { return attached_; }
    bool IsOpen() const { return openHandle_ != 0; }

    // Milliseconds on the device's clock since construction (virtual or real).
    std::uint64_t NowMs() const;
    // Milliseconds FT_Read has waited (or, virtually, would have) in all.
    std::uint64_t WaitedMs() const;
    std::uint32_t ReadTimeoutMs() const { return readTimeoutMs_; }

    FtStatus FT_Open(int deviceIndex, FtHandle* handle) override;
    FtStatus FT_Close(FtHandle handle) override;
    FtStatus FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate) override;
    FtStatus FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                       std::uint8_t stopBits, std::uint8_t parity) override;
    FtStatus FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                 std::uint32_t outTransferSize) override;
    FtStatus FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                            std::uint32_t writeTimeoutMs) override;
    FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) override;
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override;
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override;

private:
    using Micros = std::chrono::microseconds;

    struct Pending {
        std::uint8_t byte;
        Micros readyAt; // on the device's clock
    };

    FtStatus Check(FtHandle handle) const;
    Micros Now() const;
    void WaitUntil(Micros when);
    // Moves what the board has sent unasked into the receive queue.
    void CollectUnasked();
    void Queue(const sim::Bytes& bytes, Micros readyAt);
    std::size_t ReadyCount() const;

    Options options_;
    sim::LinePacing pacing_;
    sim::ReaderBoard board_;
    std::deque<Pending> rx_;
    bool attached_ = true;
    FtHandle openHandle_ = 0;
    FtHandle lastHandle_ = 0;
    std::uint32_t readTimeoutMs_ = 0;
    std::chrono::steady_clock::time_point start_;
    Micros virtualNow_{0};
    Micros waited_{0};
    Micros lastWriteAt_{-1};
};
