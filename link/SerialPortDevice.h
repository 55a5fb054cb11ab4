#pragma once

#include "link/PortDescription.h"
#include "link/PortLatency.h"
#include "protocol/FtDevice.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QString>
#include <memory>
#include <set>
#include <vector>

// The device layer over QSerialPort. Device index 0 is the first serial port
// with FTDI's USB vendor id (0x0403), in the order of the names under
// /dev/serial/by-id (ports without one after those), unless a fixed port was
// given (--port or ORVANTA_PORT: a port name or a full path such as a
// pseudo-terminal).
//
// After a port opens, the driver is asked for low latency (PortLatency); a
// port that refuses works as it is. A failed open leaves a description of the
// cause and its remedy (PortDescription).
//
// Works without an event loop: queue status and reads poll the OS through
// waitForReadyRead, since bytesAvailable() alone only reports what an earlier
// wait pulled in. Nothing in the open path touches modem lines, so a
// pseudo-terminal works as well as a real bridge.
struct SerialPortFacts;

// Every serial port the system lists (QSerialPortInfo), as plain facts.
std::vector<SerialPortFacts> AvailableSerialPorts();

class SerialPortDevice final : public FtDevice, public PortDescription {
public:
    // What the port's read buffer holds at most.
    static constexpr qint64 ReadBufferLimit = 256 * 1024;

    // An empty fixedPort means "look for the FTDI port at every FT_Open".
    // latency: the low-latency request made after each open; null for the
    // Linux one.
    explicit SerialPortDevice(QString fixedPort = {}, PortLatency* latency = nullptr);
    ~SerialPortDevice() override;

    // The port FT_Open would use for device 0 now, or an empty string.
    QString ResolvePort() const;
    // The fixed port from the next FT_Open on (empty: the first FTDI port).
    void SetFixedPort(QString port) { fixedPort_ = std::move(port); }

    // PortDescription
    std::string OpenedPort() const override { return opened_.name; }
    std::string OpenFailure() const override { return openFailure_; }
    bool HungUp() override;
    OpenFailureKind FailureKind() const override { return failureKind_; }
    OpenedPortFacts Opened() const override { return opened_; }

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
    bool Valid(FtHandle handle) const;
    // FtOk for the open handle, FtIoError once the port has hung up.
    FtStatus Usable(FtHandle handle) const;
    // Looks whether the other end has hung up (a pulled cable, a closed
    // pseudo-terminal); once it has, the port is closed and stays so.
    bool NoticeHangUp();
    // Pulls whatever the OS holds into the port's buffer without blocking.
    bool PollOs();
    bool PortFailed() const;

    // Remembers why the open of port (empty: none found) failed; returns status.
    FtStatus OpenFailed(FtStatus status, const QString& port, const QSerialPort* tried);

    QString fixedPort_;
    LinuxPortLatency linuxLatency_;
    PortLatency& latency_;
    OpenedPortFacts opened_;
    std::string openFailure_;
    OpenFailureKind failureKind_ = OpenFailureKind::Other;
    // Every name a port was opened by, so that a name gone since reads as
    // unplugged rather than as never there.
    std::set<std::string> openedNames_;
    std::unique_ptr<QSerialPort> port_;
    FtHandle openHandle_ = 0;
    FtHandle lastHandle_ = 0;
    std::uint32_t readTimeoutMs_ = 0;
    bool hungUp_ = false;
};
