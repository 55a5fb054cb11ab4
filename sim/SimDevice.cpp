#include "sim/SimDevice.h"

#include "protocol/WireTime.h"

#include <algorithm>
#include <cstring>
#include <thread>

SimDevice::SimDevice() : SimDevice(Options{}) {}

SimDevice::SimDevice(Options options)
    : options_(options),
      pacing_(sim::LinePacing::Options{
          options.emulateWireTime,
          options.emulateWireTime ? std::chrono::milliseconds(options.usbLatencyMs) : Micros{0}}),
      start_(std::chrono::steady_clock::now())
{
}

SimDevice::Micros SimDevice::Now() const
{
    if (options_.clock == Clock::Virtual)
        return virtualNow_;
    return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - start_);
}

std::uint64_t SimDevice::NowMs() const
{
    return static_cast<std::uint64_t>(Now().count() / 1000);
}

std::uint64_t SimDevice::WaitedMs() const
{
    return static_cast<std::uint64_t>(waited_.count() / 1000);
}

void SimDevice::WaitUntil(Micros when)
{
    const Micros now = Now();
    if (when <= now)
        return;
    waited_ += when - now;
    if (options_.clock == Clock::Virtual)
        virtualNow_ = when;
    else
        std::this_thread::sleep_for(when - now);
}

FtStatus SimDevice::Check(FtHandle handle) const
{
    if (openHandle_ == 0 || handle != openHandle_)
        return FtInvalidHandle;
    return attached_ ? FtOk : FtIoError;
}

void SimDevice::Queue(const sim::Bytes& bytes, Micros readyAt)
{
    for (std::uint8_t b : bytes)
        rx_.push_back({b, readyAt});
}

void SimDevice::CollectUnasked()
{
    if (board_.PendingOutput() == 0)
        return;
    const sim::Bytes bytes = board_.TakeOutput();
    if (openHandle_ == 0)
        return; // nobody listens on a closed port
    Queue(bytes, pacing_.Unasked(Now(), bytes.size()));
}

std::size_t SimDevice::ReadyCount() const
{
    const Micros now = Now();
    std::size_t n = 0;
    while (n < rx_.size() && rx_[n].readyAt <= now)
        ++n;
    return n;
}

FtStatus SimDevice::FT_Open(int deviceIndex, FtHandle* handle)
{
    if (deviceIndex != 0 || !attached_ || handle == nullptr)
        return FtDeviceNotFound;
    if (openHandle_ != 0)
        return FtDeviceNotOpened;
    board_.TakeOutput(); // what the board said while the port was closed is gone
    openHandle_ = ++lastHandle_;
    if (openHandle_ == 0)
        openHandle_ = ++lastHandle_;
    *handle = openHandle_;
    return FtOk;
}

FtStatus SimDevice::FT_Close(FtHandle handle)
{
    if (openHandle_ == 0 || handle != openHandle_)
        return FtInvalidHandle;
    openHandle_ = 0;
    rx_.clear();
    pacing_.Reset();
    return FtOk;
}

FtStatus SimDevice::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    return baudRate == 0 ? FtInvalidBaudRate : FtOk;
}

FtStatus SimDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                              std::uint8_t stopBits, std::uint8_t parity)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    if (wordLength < 5 || wordLength > 8 || stopBits > 2 || parity > 4)
        return FtInvalidParameter;
    return FtOk;
}

FtStatus SimDevice::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                        std::uint32_t outTransferSize)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    return ValidUsbTransferSize(inTransferSize) && ValidUsbTransferSize(outTransferSize)
               ? FtOk
               : FtInvalidParameter;
}

FtStatus SimDevice::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                   std::uint32_t /*writeTimeoutMs*/)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    readTimeoutMs_ = readTimeoutMs;
    return FtOk;
}

FtStatus SimDevice::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    if (bytesWaiting == nullptr)
        return FtInvalidParameter;
    CollectUnasked();
    *bytesWaiting = static_cast<std::uint32_t>(ReadyCount());
    return FtOk;
}

FtStatus SimDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                            std::uint32_t* bytesRead)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    if (bytesRead == nullptr || (buffer == nullptr && bytesToRead > 0))
        return FtInvalidParameter;
    *bytesRead = 0;
    if (bytesToRead == 0)
        return FtOk;
    CollectUnasked();

    // Nothing can arrive in process while we wait but what is already queued,
    // so the end of the read is known now: when the last byte asked for is
    // in, or when the timeout runs out, whichever comes first.
    const Micros deadline = Now() + std::chrono::milliseconds(readTimeoutMs_);
    Micros until = deadline;
    if (rx_.size() >= bytesToRead)
        until = std::min(deadline, rx_[bytesToRead - 1].readyAt);
    WaitUntil(until);

    const std::size_t n = std::min<std::size_t>(bytesToRead, ReadyCount());
    auto* out = static_cast<std::uint8_t*>(buffer);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = rx_.front().byte;
        rx_.pop_front();
    }
    *bytesRead = static_cast<std::uint32_t>(n);
    return FtOk;
}

FtStatus SimDevice::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                             std::uint32_t* bytesWritten)
{
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    if (bytesWritten == nullptr || (buffer == nullptr && bytesToWrite > 0))
        return FtInvalidParameter;
    *bytesWritten = 0;
    CollectUnasked();

    const Micros now = Now();
    if (lastWriteAt_.count() >= 0 && now - lastWriteAt_ >= WireFrameGap)
        board_.FrameGap();
    lastWriteAt_ = now;

    const auto* in = static_cast<const std::uint8_t*>(buffer);
    board_.Receive(sim::BytesView(in, bytesToWrite));
    const sim::Bytes answer = board_.TakeOutput();
    if (!answer.empty())
        Queue(answer, pacing_.Answer(now, bytesToWrite, answer.size()));
    *bytesWritten = bytesToWrite;
    return FtOk;
}
