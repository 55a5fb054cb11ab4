#include "tests/support/ScriptedDevice.h"

#include <algorithm>

void ScriptedDevice::PushUnsolicited(const ByteBuffer& bytes)
{
    rx_.insert(rx_.end(), bytes.begin(), bytes.end());
}

void ScriptedDevice::FailCall(const std::string& name, FtStatus status, int occurrence)
{
    failures_.push_back({name, status, occurrence});
}

std::vector<std::string> ScriptedDevice::CallNames() const
{
    std::vector<std::string> names;
    for (const Call& c : calls_)
        names.push_back(c.name);
    return names;
}

std::vector<std::uint32_t> ScriptedDevice::TimedReadCounts() const
{
    std::vector<std::uint32_t> counts;
    for (std::size_t i = 1; i < calls_.size(); ++i) {
        if (calls_[i].name == "FT_Read" && calls_[i - 1].name == "FT_SetTimeouts")
            counts.push_back(calls_[i].args.at(0));
    }
    return counts;
}

void ScriptedDevice::ClearRecords()
{
    calls_.clear();
    writes_.clear();
    waitedMs_ = 0;
}

FtStatus ScriptedDevice::Enter(const std::string& name, std::vector<std::uint32_t> args)
{
    calls_.push_back({name, std::move(args)});
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
        if (it->name != name)
            continue;
        if (it->countdown-- == 0) {
            const FtStatus s = it->status;
            failures_.erase(it);
            return s;
        }
    }
    return FtOk;
}

FtStatus ScriptedDevice::Check(FtHandle handle) const
{
    return open_ && handle == handle_ ? FtOk : FtInvalidHandle;
}

FtStatus ScriptedDevice::FT_Open(int deviceIndex, FtHandle* handle)
{
    if (FtStatus s = Enter("FT_Open", {static_cast<std::uint32_t>(deviceIndex)}); s != FtOk)
        return s;
    if (!attached_ || deviceIndex != 0)
        return FtDeviceNotFound;
    if (open_)
        return FtDeviceNotOpened;
    open_ = true;
    handle_ = ++lastHandle_;
    *handle = handle_;
    return FtOk;
}

FtStatus ScriptedDevice::FT_Close(FtHandle handle)
{
    if (FtStatus s = Enter("FT_Close", {handle}); s != FtOk)
        return s;
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    open_ = false;
    return FtOk;
}

FtStatus ScriptedDevice::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    if (FtStatus s = Enter("FT_SetBaudRate", {baudRate}); s != FtOk)
        return s;
    return Check(handle);
}

FtStatus ScriptedDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                   std::uint8_t stopBits, std::uint8_t parity)
{
    if (FtStatus s = Enter("FT_SetDataCharacteristics", {wordLength, stopBits, parity}); s != FtOk)
        return s;
    return Check(handle);
}

FtStatus ScriptedDevice::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                             std::uint32_t outTransferSize)
{
    if (FtStatus s = Enter("FT_SetUSBParameters", {inTransferSize, outTransferSize}); s != FtOk)
        return s;
    return Check(handle);
}

FtStatus ScriptedDevice::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                        std::uint32_t writeTimeoutMs)
{
    if (FtStatus s = Enter("FT_SetTimeouts", {readTimeoutMs, writeTimeoutMs}); s != FtOk)
        return s;
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    readTimeoutMs_ = readTimeoutMs;
    return FtOk;
}

FtStatus ScriptedDevice::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    if (FtStatus s = Enter("FT_GetQueueStatus", {}); s != FtOk)
        return s;
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    *bytesWaiting = static_cast<std::uint32_t>(rx_.size());
    return FtOk;
}

FtStatus ScriptedDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                 std::uint32_t* bytesRead)
{
    *bytesRead = 0;
    if (FtStatus s = Enter("FT_Read", {bytesToRead}); s != FtOk)
        return s;
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    const auto n = std::min<std::size_t>(bytesToRead, rx_.size());
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::copy_n(rx_.begin(), n, out);
    rx_.erase(rx_.begin(), rx_.begin() + static_cast<std::ptrdiff_t>(n));
    *bytesRead = static_cast<std::uint32_t>(n);
    if (n < bytesToRead)
        waitedMs_ += readTimeoutMs_;
    return FtOk;
}

FtStatus ScriptedDevice::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                                  std::uint32_t* bytesWritten)
{
    *bytesWritten = 0;
    if (FtStatus s = Enter("FT_Write", {bytesToWrite}); s != FtOk)
        return s;
    if (FtStatus s = Check(handle); s != FtOk)
        return s;
    const auto* in = static_cast<const std::uint8_t*>(buffer);
    ByteBuffer request(in, in + bytesToWrite);
    writes_.push_back(request);
    *bytesWritten = bytesToWrite;

    ByteBuffer answer;
    if (responder_) {
        answer = responder_(request);
    } else if (!answers_.empty()) {
        answer = std::move(answers_.front());
        answers_.pop_front();
    }
    rx_.insert(rx_.end(), answer.begin(), answer.end());
    return FtOk;
}
