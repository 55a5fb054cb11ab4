#include "cli/TraceDevice.h"

#include "cli/ReaderNames.h"
#include "protocol/ReaderProtocol.h"
#include "text/HexText.h"

#include <cstdio>

namespace {

namespace Frame = ReaderProtocol;

std::string Milliseconds(TraceDevice::Clock::duration d)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f ms",
                  std::chrono::duration<double, std::milli>(d).count());
    return buffer;
}

// A whole answer frame: header with sync, and as much data as it announces.
bool WholeFrame(const std::vector<std::uint8_t>& bytes)
{
    return bytes.size() >= Frame::HeaderSize && bytes[0] == Frame::Sync
           && bytes.size() >= Frame::HeaderSize + std::size_t{bytes[Frame::LengthOffset]};
}

} // namespace

TraceDevice::TraceDevice(FtDevice& inner, Clock::time_point start, LineSink sink)
    : PassThroughDevice(inner), start_(start), sink_(std::move(sink))
{
}

void TraceDevice::Line(Clock::time_point at, const char* direction, const std::string& frame,
                       const std::string& names)
{
    char time[32];
    std::snprintf(time, sizeof time, "%10.3f ms",
                  std::chrono::duration<double, std::milli>(at - start_).count());
    std::string line = std::string(time) + "  " + direction + "  " + frame;
    if (line.size() < 64)
        line.append(64 - line.size(), ' ');
    sink_(line + "  " + names);
}

void TraceDevice::FlushAnswer(const char* note)
{
    if (answer_.empty() && !requestSent_)
        return;
    const Clock::time_point now = Clock::now();
    // Piece by piece: GCC 12's -O3 -Wrestrict misreads a chain of + here.
    std::string names = requestSent_ ? CommandName(command_) : "unasked";
    if (answer_.size() >= Frame::HeaderSize && answer_[0] == Frame::Sync) {
        names += ' ';
        names += StatusName(answer_[Frame::StatusOffset]);
    }
    if (requestSent_ || note) {
        names += "  (";
        if (requestSent_)
            names += Milliseconds(now - requestAt_);
        if (requestSent_ && note)
            names += ", ";
        if (note)
            names += note;
        names += ')';
    }
    Line(now, "<-", answer_.empty() ? "(nothing)" : SpacedHex(answer_.data(), answer_.size()),
         names);
    answer_.clear();
    requestSent_ = false;
}

FtStatus TraceDevice::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                               std::uint32_t* bytesWritten)
{
    FlushAnswer(answer_.empty() ? nullptr : "incomplete");
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    const FtStatus status = PassThroughDevice::FT_Write(handle, buffer, bytesToWrite, bytesWritten);
    requestAt_ = Clock::now();
    command_ = bytesToWrite >= 2 ? bytes[1] : 0;
    requestSent_ = status == FtOk;
    std::string names = CommandName(command_);
    if (status != FtOk)
        names += "  (write failed, status " + std::to_string(status) + ")";
    Line(requestAt_, "->", SpacedHex(bytes, bytesToWrite), names);
    return status;
}

FtStatus TraceDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                              std::uint32_t* bytesRead)
{
    const FtStatus status = PassThroughDevice::FT_Read(handle, buffer, bytesToRead, bytesRead);
    const std::uint32_t got = bytesRead ? *bytesRead : 0;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    answer_.insert(answer_.end(), bytes, bytes + got);
    if (WholeFrame(answer_))
        FlushAnswer(nullptr);
    else if (status != FtOk)
        FlushAnswer("read failed");
    else if (got < bytesToRead && requestSent_)
        FlushAnswer("timed out");
    return status;
}

FtStatus TraceDevice::FT_Close(FtHandle handle)
{
    FlushAnswer(answer_.empty() ? nullptr : "incomplete");
    return PassThroughDevice::FT_Close(handle);
}
