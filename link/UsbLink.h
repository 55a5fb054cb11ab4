#pragma once

#include "link/PortDescription.h"
#include "protocol/ByteBuffer.h"
#include "protocol/FtDevice.h"
#include "protocol/WireTime.h"

#include <QString>
#include <cstdint>

// Where the serial-debug text goes. The main window implements it: the flag
// is its "Serial Communication Debug" mark, the text lands in the log of the
// child window that registered one (the Ultralight window's or Card
// Memory's), and is dropped while none exists.
class SerialDebugLog {
public:
    virtual ~SerialDebugLog() = default;
    virtual bool SerialDebugEnabled() const = 0;
    virtual void WriteSerialDebug(const QString& text) = 0;
};

// The USB-serial link to the reader: the program's one device handle and the
// blocking operations built on the device library.
class UsbLink {
public:
    static constexpr FtStatus ShortRead = 8;
    static constexpr std::uint32_t BaudRate = WireBaud;
    static constexpr std::uint32_t TransferTimeoutMs = 100;
    static constexpr std::uint32_t UsbTransferSize = 4096;
    // The line's data characteristics in the library's values.
    static constexpr std::uint8_t WordLength = 8;
    static constexpr std::uint8_t OneStopBit = 0;
    static constexpr std::uint8_t NoParity = 0;

    explicit UsbLink(FtDevice& device);

    void SetSerialDebugLog(SerialDebugLog* log) { debugLog_ = log; }
    // What the device layer can tell about its port, where it can.
    void SetPortDescription(PortDescription* description) { description_ = description; }
    PortDescription* Description() const { return description_; }

    // FT_Open and the line set-up; a port that opened but failed a later
    // step is closed again before its status is returned.
    FtStatus OpenLink();
    FtStatus CloseLink();
    // Whatever has arrived, at most buffer.size() bytes; the rest stays queued.
    FtStatus ReadAvailable(ByteSpan buffer, std::uint32_t& received);
    FtStatus ReadWithTimeout(std::uint32_t timeoutMs, ByteSpan buffer, std::uint32_t count,
                             std::uint32_t& received);
    FtStatus WriteBytes(ByteView buffer, std::uint32_t count);
    // One request and its answer: FtOk, ShortRead, or the library's status.
    // The answer is read header first, so that a status-only answer (a
    // header announcing no data) is complete after its third byte instead of
    // waiting out the read timeout for data that will not come.
    FtStatus Transfer(ByteView request, std::uint32_t requestCount, ByteSpan answer,
                      std::uint32_t answerCount, std::uint32_t& received);

    // What the board said since the last OpenLink: a port that opens need
    // not have a reader behind it (/dev/ttyS0 with nothing on it).
    enum class Hearing { NothingAsked, Answered, Silent };
    // Answered once any request got a byte back; Silent while requests went
    // out and none did.
    Hearing HeardSinceOpen() const { return hearing_; }

private:
    FtStatus ReadAnswer(ByteSpan answer, std::uint32_t answerCount, std::uint32_t& received);
    bool DebugOn() const { return debugLog_ && debugLog_->SerialDebugEnabled(); }

    FtDevice& device_;
    FtHandle handle_ = 0;
    Hearing hearing_ = Hearing::NothingAsked;
    SerialDebugLog* debugLog_ = nullptr;
    PortDescription* description_ = nullptr;
};
