#pragma once

#include "protocol/ByteBuffer.h"
#include "protocol/FtDevice.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

// A device for tests: records every call and plays scripted answer bytes.
//
// Answers: each FT_Write takes the next scripted answer (if any) and queues
// its bytes for reading; a responder, when set, is asked instead. Bytes can
// also be queued unasked. FT_Read never sleeps: it returns what is queued (up
// to the count asked) and, when that is short, adds the read timeout to
// waitedMs, so tests can assert that a timeout would have been waited for.
class ScriptedDevice final : public FtDevice {
public:
    struct Call {
        std::string name;
        std::vector<std::uint32_t> args; // numeric arguments in call order
    };

    // The answer to the next request (FIFO). An empty answer means silence.
    void QueueAnswer(ByteBuffer bytes) { answers_.push_back(std::move(bytes)); }
    // Computes the answer to each request; takes precedence over QueueAnswer.
    void SetResponder(std::function<ByteBuffer(const ByteBuffer& request)> responder)
    {
        responder_ = std::move(responder);
    }
    // Bytes the reader sends of its own accord, readable at once.
    void PushUnsolicited(const ByteBuffer& bytes);

    // Makes the named call (e.g. "FT_Open", "FT_Write") fail with the status,
    // once, at its n-th occurrence from now (0 = the next one).
    void FailCall(const std::string& name, FtStatus status, int occurrence = 0);
    // Device present? FT_Open fails with FtDeviceNotFound while absent.
    void SetAttached(bool attached) { attached_ = attached; }

    const std::vector<Call>& Calls() const { return calls_; }
    // The counts asked for by the FT_Reads that came right after an
    // FT_SetTimeouts (the reads of an answer, not of the queue), in order.
    std::vector<std::uint32_t> TimedReadCounts() const;
    std::vector<std::string> CallNames() const;
    // Every buffer written, one entry per FT_Write.
    const std::vector<ByteBuffer>& Writes() const { return writes_; }
    void ClearRecords();
    std::size_t QueuedBytes() const { return rx_.size(); }
    std::uint32_t ReadTimeoutMs() const { return readTimeoutMs_; }
    std::uint64_t WaitedMs() const { return waitedMs_; }
    bool IsOpen() const { return open_; }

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
    struct Failure {
        std::string name;
        FtStatus status;
        int countdown;
    };
    // Records the call; returns a scripted failure status or FtOk.
    FtStatus Enter(const std::string& name, std::vector<std::uint32_t> args);
    FtStatus Check(FtHandle handle) const;

    std::vector<Call> calls_;
    std::vector<ByteBuffer> writes_;
    std::deque<ByteBuffer> answers_;
    std::function<ByteBuffer(const ByteBuffer&)> responder_;
    std::deque<std::uint8_t> rx_;
    std::vector<Failure> failures_;
    bool attached_ = true;
    bool open_ = false;
    FtHandle handle_ = 0;
    FtHandle lastHandle_ = 0x1000;
    std::uint32_t readTimeoutMs_ = 0;
    std::uint64_t waitedMs_ = 0;
};
