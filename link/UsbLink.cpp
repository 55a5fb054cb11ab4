#include "link/UsbLink.h"

#include "link/ByteText.h"
#include "protocol/ReaderProtocol.h"

#include <algorithm>

UsbLink::UsbLink(FtDevice& device) : device_(device) {}

FtStatus UsbLink::OpenLink()
{
    if (FtStatus s = device_.FT_Open(0, &handle_); s != FtOk)
        return s;
    hearing_ = Hearing::NothingAsked;
    FtStatus s = device_.FT_SetBaudRate(handle_, BaudRate);
    if (s == FtOk)
        s = device_.FT_SetDataCharacteristics(handle_, WordLength, OneStopBit, NoParity);
    if (s == FtOk)
        s = device_.FT_SetUSBParameters(handle_, UsbTransferSize, UsbTransferSize);
    // A port that opened but could not be set up is closed again, so that
    // the link is closed as the failure says and the next open can succeed.
    if (s != FtOk)
        device_.FT_Close(handle_);
    return s;
}

FtStatus UsbLink::CloseLink()
{
    return device_.FT_Close(handle_);
}

FtStatus UsbLink::ReadAvailable(ByteSpan buffer, std::uint32_t& received)
{
    received = 0;
    std::uint32_t waiting = 0;
    if (FtStatus s = device_.FT_GetQueueStatus(handle_, &waiting); s != FtOk)
        return s;
    if (waiting == 0)
        return FtOk;
    const auto count = std::min<std::uint32_t>(waiting, static_cast<std::uint32_t>(buffer.size()));
    return device_.FT_Read(handle_, buffer.data(), count, &received);
}

FtStatus UsbLink::ReadWithTimeout(std::uint32_t timeoutMs, ByteSpan buffer, std::uint32_t count,
                                  std::uint32_t& received)
{
    received = 0;
    if (count > buffer.size())
        return FtInvalidParameter;
    if (FtStatus s = device_.FT_SetTimeouts(handle_, timeoutMs, 0); s != FtOk)
        return s;
    return device_.FT_Read(handle_, buffer.data(), count, &received);
}

FtStatus UsbLink::WriteBytes(ByteView buffer, std::uint32_t count)
{
    if (count > buffer.size())
        return FtInvalidParameter;
    std::uint32_t written = 0;
    return device_.FT_Write(handle_, buffer.data(), count, &written);
}

FtStatus UsbLink::ReadAnswer(ByteSpan answer, std::uint32_t answerCount, std::uint32_t& received)
{
    using namespace ReaderProtocol;
    const std::uint32_t headerCount = std::min<std::uint32_t>(answerCount, HeaderSize);
    if (FtStatus s = ReadWithTimeout(TransferTimeoutMs, answer, headerCount, received); s != FtOk)
        return s;
    if (received < headerCount || received == answerCount)
        return FtOk;

    // A header that announces no data is a whole answer: the reader's
    // status-only answer to a failed command. Otherwise only the data the
    // header announces can still come; a length that differs from what the
    // caller expects leaves the judgement to the frame exchange, as a short
    // or a full read.
    std::uint32_t dataCount = answerCount - headerCount;
    if (answer[0] == Sync) {
        if (answer[LengthOffset] == 0)
            return FtOk;
        dataCount = std::min<std::uint32_t>(dataCount, answer[LengthOffset]);
    }
    std::uint32_t dataReceived = 0;
    const FtStatus s =
        ReadWithTimeout(TransferTimeoutMs, answer.subspan(headerCount), dataCount, dataReceived);
    received += dataReceived;
    return s;
}

namespace {
// A non-negative count as the log shows it: a space in the sign position.
QString LogCount(std::uint32_t count)
{
    return QLatin1Char(' ') + QString::number(count);
}
} // namespace

FtStatus UsbLink::Transfer(ByteView request, std::uint32_t requestCount, ByteSpan answer,
                           std::uint32_t answerCount, std::uint32_t& received)
{
    received = 0;
    if (requestCount > request.size() || answerCount > answer.size())
        return FtInvalidParameter;

    if (DebugOn()) {
        debugLog_->WriteSerialDebug(QStringLiteral(" (Serial Debug Snd[") + LogCount(requestCount)
                                    + QStringLiteral("]:")
                                    + BytesToHex(request, static_cast<int>(requestCount), true));
    }
    if (requestCount > 0) {
        if (FtStatus s = WriteBytes(request, requestCount); s != FtOk)
            return s;
    }
    const FtStatus read = ReadAnswer(answer, answerCount, received);
    if (received > 0)
        hearing_ = Hearing::Answered;
    else if (requestCount > 0 && hearing_ == Hearing::NothingAsked)
        hearing_ = Hearing::Silent;
    if (read != FtOk)
        return read;

    const FtStatus result = received == answerCount ? FtOk : ShortRead;
    if (DebugOn()) {
        debugLog_->WriteSerialDebug(
            QStringLiteral(" Rcv[") + LogCount(received) + QStringLiteral("]: ")
            + BytesToHex(answer, static_cast<int>(received), true) + QStringLiteral(") "));
    }
    return result;
}
