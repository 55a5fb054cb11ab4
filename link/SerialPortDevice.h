#pragma once

#include "link/PortChoice.h"
#include "link/PortDescription.h"
#include "link/PortLatency.h"
#include "link/PortList.h"
#include "link/TtyPort.h"
#include "protocol/FtDevice.h"

#include <QString>
#include <set>
#include <vector>

// The device layer over a tty (TtyPort). Device index 0 is the serial port with
// FTDI's USB vendor id (0x0403) when exactly one is plugged in (with two or
// more, none is guessed: the open fails naming them), unless a fixed port was
// given (--port or ORVANTA_PORT: a port name or a full path such as a
// pseudo-terminal). A fixed port is opened by its name alone: the ports are
// listed only to find device 0, never to open a named one.
//
// One board, one program: the tty is opened for exclusive use and its
// descriptor is locked (flock), so a second program that reaches the same
// device through another name (a link, the by-id name) finds it busy.
//
// After a port opens, the driver is asked for low latency (PortLatency); a
// port that refuses works as it is. A failed open leaves a description of the
// cause and its remedy (PortDescription).
//
// Works without an event loop: queue status and reads poll the descriptor.
// Nothing in the open path touches modem lines, so a pseudo-terminal works as
// well as a real bridge.
struct SerialPortFacts;

// Every serial port the system lists (QSerialPortInfo), as plain facts.
std::vector<SerialPortFacts> AvailableSerialPorts();
// This system's ports now in their one order (ListPorts), the simulated
// board last: what Choose Port and `orvanta-cli ports` show.
std::vector<ListedPort> ListSystemPorts();

class SerialPortDevice final : public FtDevice, public PortDescription {
public:
    // What the port's read buffer holds at most.
    static constexpr qint64 ReadBufferLimit = 256 * 1024;

    // An empty fixedPort means "look for the FTDI port at every FT_Open".
    // latency: the low-latency request made after each open; null for the
    // Linux one.
    explicit SerialPortDevice(QString fixedPort = {}, PortLatency* latency = nullptr);
    ~SerialPortDevice() override;

    // The fixed port from the next FT_Open on (empty: the one FTDI port).
    void SetFixedPort(QString port) { fixedPort_ = std::move(port); }
    // Whose remedies the failures name.
    void SetRemedy(PortRemedy remedy) { remedy_ = remedy; }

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
    // pseudo-terminal), or takes error (EIO) as its word that it has; once it
    // has, the port is closed and stays so.
    bool NoticeHangUp(int error = 0);

    // The port this open uses: the fixed one, or the one FTDI port; empty
    // (with the failure remembered) when device 0 cannot be told.
    QString PortToOpen();
    // Remembers why the open of port (at location) failed with error; returns
    // the status for it.
    FtStatus OpenFailed(int error, const QString& port, const std::string& location);
    FtStatus Failed(FtStatus status, const OpenFailureFacts& facts);
    // The facts of what the open port reached by name (found at location).
    void Describe(const QString& name, const std::string& location);

    QString fixedPort_;
    PortRemedy remedy_ = PortRemedy::Window;
    LinuxPortLatency linuxLatency_;
    PortLatency& latency_;
    OpenedPortFacts opened_;
    std::string openFailure_;
    OpenFailureKind failureKind_ = OpenFailureKind::Other;
    // Every name a port was opened by, so that a name gone since reads as
    // unplugged rather than as never there.
    std::set<std::string> openedNames_;
    TtyPort port_{static_cast<std::size_t>(ReadBufferLimit)};
    FtHandle openHandle_ = 0;
    FtHandle lastHandle_ = 0;
    std::uint32_t readTimeoutMs_ = 0;
    bool hungUp_ = false;
};
