#pragma once

#include "protocol/PassThroughDevice.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// No board on the cable yet: every call finds no device.
class NoDevice final : public FtDevice {
public:
    FtStatus FT_Open(int, FtHandle*) override { return FtDeviceNotFound; }
    FtStatus FT_Close(FtHandle) override { return FtDeviceNotFound; }
    FtStatus FT_SetBaudRate(FtHandle, std::uint32_t) override { return FtDeviceNotFound; }
    FtStatus FT_SetDataCharacteristics(FtHandle, std::uint8_t, std::uint8_t, std::uint8_t) override
    {
        return FtDeviceNotFound;
    }
    FtStatus FT_SetUSBParameters(FtHandle, std::uint32_t, std::uint32_t) override
    {
        return FtDeviceNotFound;
    }
    FtStatus FT_SetTimeouts(FtHandle, std::uint32_t, std::uint32_t) override
    {
        return FtDeviceNotFound;
    }
    FtStatus FT_GetQueueStatus(FtHandle, std::uint32_t*) override { return FtDeviceNotFound; }
    FtStatus FT_Read(FtHandle, void*, std::uint32_t, std::uint32_t*) override
    {
        return FtDeviceNotFound;
    }
    FtStatus FT_Write(FtHandle, const void*, std::uint32_t, std::uint32_t*) override
    {
        return FtDeviceNotFound;
    }
};

// The USB cable between the program and a board, as a test rig. Every call
// goes to the device plugged in; the rig can pull the cable just before a
// chosen request is written (deterministically "in the middle" of an
// operation), be plugged into another device later, and times every call, so
// a test can check that no single read blocked longer than its timeout.
class CableRig final : public PassThroughDevice {
public:
    using Clock = std::chrono::steady_clock;

    // device may be null: the cable then leads nowhere until Plug.
    explicit CableRig(std::unique_ptr<FtDevice> device)
        : PassThroughDevice(Nowhere()), device_(std::move(device))
    {
        if (device_)
            Forward(*device_);
    }

    // A new device on the cable (the old one is dropped). Used after the link
    // was closed, as when the user plugs in another board.
    void Plug(std::unique_ptr<FtDevice> device)
    {
        Forward(*device);
        device_ = std::move(device);
    }

    // Runs pull just before the n-th FT_Write from now (0 = the next one)
    // reaches the device; the write then goes to whatever is left.
    void PullBeforeWrite(int n, std::function<void()> pull)
    {
        writesUntilPull_ = n;
        pull_ = std::move(pull);
    }
    bool Pulled() const { return pulledAt_.has_value(); }
    // Time since the cable was pulled.
    std::chrono::milliseconds SincePull() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - *pulledAt_);
    }

    int Writes() const { return writes_; }
    int WritesAfterPull() const { return writesAfterPull_; }
    // The longest single call of each kind since the last ResetTimes().
    std::chrono::milliseconds LongestRead() const { return longestRead_; }
    std::chrono::milliseconds LongestWrite() const { return longestWrite_; }
    void ResetTimes() { longestRead_ = longestWrite_ = std::chrono::milliseconds(0); }

    FtStatus FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting) override
    {
        return Timed(longestRead_,
                     [&] { return PassThroughDevice::FT_GetQueueStatus(handle, bytesWaiting); });
    }
    FtStatus FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                     std::uint32_t* bytesRead) override
    {
        return Timed(longestRead_, [&] {
            return PassThroughDevice::FT_Read(handle, buffer, bytesToRead, bytesRead);
        });
    }
    FtStatus FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                      std::uint32_t* bytesWritten) override
    {
        if (writesUntilPull_ == 0 && pull_) {
            pull_();
            pull_ = nullptr;
            pulledAt_ = Clock::now();
        }
        --writesUntilPull_;
        ++writes_;
        if (pulledAt_)
            ++writesAfterPull_;
        return Timed(longestWrite_, [&] {
            return PassThroughDevice::FT_Write(handle, buffer, bytesToWrite, bytesWritten);
        });
    }

private:
    // What answers until a device is plugged in (it holds nothing).
    static NoDevice& Nowhere()
    {
        static NoDevice nowhere;
        return nowhere;
    }

    template <typename Call>
    FtStatus Timed(std::chrono::milliseconds& longest, Call call)
    {
        const auto start = Clock::now();
        const FtStatus status = call();
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        if (took > longest)
            longest = took;
        return status;
    }

    std::unique_ptr<FtDevice> device_;
    int writesUntilPull_ = -1;
    std::function<void()> pull_;
    std::optional<Clock::time_point> pulledAt_;
    int writes_ = 0;
    int writesAfterPull_ = 0;
    std::chrono::milliseconds longestRead_{0};
    std::chrono::milliseconds longestWrite_{0};
};
