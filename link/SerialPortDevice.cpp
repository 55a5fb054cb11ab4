#include "SerialPortDevice.h"

#include "PortChoice.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace {
// A write that cannot drain within this time counts as a failed transfer
// rather than blocking the GUI thread forever (a write timeout of 0 means
// "no timeout" to the library, but a dead port must not hang the program).
constexpr int WriteDrainLimitMs = 2000;
constexpr char ByIdFolder[] = "/dev/serial/by-id";

std::vector<std::string> PresentSerialPorts()
{
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(info.systemLocation().toStdString());
    return ports;
}
} // namespace

SerialPortDevice::SerialPortDevice(QString fixedPort, PortLatency* latency)
    : fixedPort_(std::move(fixedPort)), latency_(latency ? *latency : linuxLatency_)
{
}

SerialPortDevice::~SerialPortDevice() = default;

QString SerialPortDevice::ResolvePort() const
{
    if (!fixedPort_.isEmpty())
        return fixedPort_;
    std::vector<std::string> ftdi;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.hasVendorIdentifier() && info.vendorIdentifier() == FtdiVendorId)
            ftdi.push_back(info.systemLocation().toStdString());
    }
    return QString::fromStdString(
        ChooseFirstFtdiPort(ftdi, ReadByIdFolder(ByIdFolder), ByIdFolder));
}

bool SerialPortDevice::Valid(FtHandle handle) const
{
    return port_ && openHandle_ != 0 && handle == openHandle_;
}

bool SerialPortDevice::PortFailed() const
{
    const auto e = port_->error();
    return e != QSerialPort::NoError && e != QSerialPort::TimeoutError;
}

bool SerialPortDevice::PollOs()
{
    port_->clearError();
    while (port_->waitForReadyRead(0)) {
    }
    return !PortFailed() && port_->isOpen();
}

FtStatus SerialPortDevice::FT_Open(int deviceIndex, FtHandle* handle)
{
    if (deviceIndex != 0 || handle == nullptr)
        return FtDeviceNotFound;
    if (openHandle_ != 0)
        return FtDeviceNotOpened; // one open at a time, as with the library
    const QString name = ResolvePort();
    if (name.isEmpty())
        return OpenFailed(FtDeviceNotFound, name, nullptr);

    auto port = std::make_unique<QSerialPort>();
    port->setPortName(name);
    if (!port->open(QIODevice::ReadWrite)) {
        return OpenFailed(port->error() == QSerialPort::DeviceNotFoundError ? FtDeviceNotFound
                                                                            : FtDeviceNotOpened,
                          name, port.get());
    }
    latency_.RequestLowLatency(static_cast<int>(port->handle()), name.toStdString());
    openedPort_ = name.toStdString();
    openFailure_.clear();
    port_ = std::move(port);
    openHandle_ = ++lastHandle_;
    if (openHandle_ == 0)
        openHandle_ = ++lastHandle_;
    *handle = openHandle_;
    return FtOk;
}

FtStatus SerialPortDevice::OpenFailed(FtStatus status, const QString& port,
                                      const QSerialPort* tried)
{
    OpenFailureFacts facts;
    if (tried == nullptr) {
        facts.kind = OpenFailureKind::NoFtdiPort;
        facts.presentPorts = PresentSerialPorts();
    } else {
        // QSerialPort reports a taken lock or an exclusive open as a
        // permission error, and for some names a plain "not found".
        const QString location = QSerialPortInfo(*tried).systemLocation();
        facts = ExamineFailedPort(location.isEmpty() ? port.toStdString() : location.toStdString(),
                                  tried->error() == QSerialPort::PermissionError,
                                  tried->errorString().toStdString());
    }
    openFailure_ = DescribeOpenFailure(facts);
    return status;
}

FtStatus SerialPortDevice::FT_Close(FtHandle handle)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    port_->close();
    port_.reset();
    openHandle_ = 0;
    return FtOk;
}

FtStatus SerialPortDevice::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    return port_->setBaudRate(static_cast<qint32>(baudRate)) ? FtOk : FtInvalidBaudRate;
}

FtStatus SerialPortDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                     std::uint8_t stopBits, std::uint8_t parity)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    if (wordLength < 5 || wordLength > 8 || stopBits > 2 || parity > 4)
        return FtInvalidParameter;
    // The library's stop-bit values: 0 = 1 stop bit, 1 = 1.5, 2 = 2. A tty
    // has no 1.5 stop bits (QSerialPort would quietly send one), so 1 is
    // refused.
    static constexpr QSerialPort::StopBits stops[] = {
        QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    if (stops[stopBits] == QSerialPort::OneAndHalfStop)
        return FtInvalidParameter;
    static constexpr QSerialPort::Parity parities[] = {QSerialPort::NoParity,
                                                       QSerialPort::OddParity,
                                                       QSerialPort::EvenParity,
                                                       QSerialPort::MarkParity,
                                                       QSerialPort::SpaceParity};
    const bool ok = port_->setDataBits(static_cast<QSerialPort::DataBits>(wordLength))
                    && port_->setStopBits(stops[stopBits]) && port_->setParity(parities[parity]);
    return ok ? FtOk : FtIoError;
}

FtStatus SerialPortDevice::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                               std::uint32_t outTransferSize)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    // A tty has no USB transfer sizes; the library accepts multiples of 64
    // from 64 to 64 kB.
    const auto ok = [](std::uint32_t size) {
        return size >= 64 && size <= 65536 && size % 64 == 0;
    };
    return ok(inTransferSize) && ok(outTransferSize) ? FtOk : FtInvalidParameter;
}

FtStatus SerialPortDevice::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                          std::uint32_t /*writeTimeoutMs*/)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    readTimeoutMs_ = readTimeoutMs;
    return FtOk;
}

FtStatus SerialPortDevice::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    if (!Valid(handle) || bytesWaiting == nullptr)
        return FtInvalidHandle;
    if (!PollOs())
        return FtIoError;
    *bytesWaiting = static_cast<std::uint32_t>(port_->bytesAvailable());
    return FtOk;
}

FtStatus SerialPortDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                   std::uint32_t* bytesRead)
{
    if (!Valid(handle) || bytesRead == nullptr)
        return FtInvalidHandle;
    *bytesRead = 0;
    if (bytesToRead == 0)
        return FtOk;

    QElapsedTimer clock;
    clock.start();
    port_->clearError();
    while (port_->bytesAvailable() < static_cast<qint64>(bytesToRead)) {
        const qint64 left = static_cast<qint64>(readTimeoutMs_) - clock.elapsed();
        if (left <= 0)
            break;
        if (!port_->waitForReadyRead(static_cast<int>(left)) && PortFailed())
            return FtIoError;
    }
    const qint64 n = port_->read(static_cast<char*>(buffer),
                                 std::min<qint64>(bytesToRead, port_->bytesAvailable()));
    if (n < 0)
        return FtIoError;
    *bytesRead = static_cast<std::uint32_t>(n);
    return FtOk;
}

FtStatus SerialPortDevice::FT_Write(FtHandle handle, const void* buffer, std::uint32_t bytesToWrite,
                                    std::uint32_t* bytesWritten)
{
    if (!Valid(handle) || bytesWritten == nullptr)
        return FtInvalidHandle;
    *bytesWritten = 0;
    port_->clearError();
    const qint64 n = port_->write(static_cast<const char*>(buffer), bytesToWrite);
    if (n < 0)
        return FtIoError;
    QElapsedTimer clock;
    clock.start();
    while (port_->bytesToWrite() > 0) {
        const qint64 left = WriteDrainLimitMs - clock.elapsed();
        if (left <= 0 || !port_->waitForBytesWritten(static_cast<int>(left)))
            break;
    }
    if (port_->bytesToWrite() > 0 || PortFailed())
        return FtIoError;
    *bytesWritten = static_cast<std::uint32_t>(n);
    return FtOk;
}
