#include "link/SerialPortDevice.h"

#include "link/PortChoice.h"
#include "link/PortList.h"
#include "link/UsbSerialIds.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <poll.h>
#include <sys/stat.h>

namespace {
// A write that cannot drain within this time counts as a failed transfer
// rather than blocking the GUI thread forever (a write timeout of 0 means
// "no timeout" to the library, but a dead port must not hang the program).
constexpr int WriteDrainLimitMs = 2000;

std::vector<std::string> PresentSerialPorts()
{
    std::vector<std::string> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back(info.systemLocation().toStdString());
    return ports;
}
} // namespace

std::vector<SerialPortFacts> AvailableSerialPorts()
{
    std::vector<SerialPortFacts> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortFacts facts;
        facts.device = info.systemLocation().toStdString();
        facts.usb = info.hasVendorIdentifier() && info.hasProductIdentifier();
        facts.vendorId = info.vendorIdentifier();
        facts.productId = info.productIdentifier();
        facts.serialNumber = info.serialNumber().toStdString();
        facts.manufacturer = info.manufacturer().toStdString();
        facts.description = info.description().toStdString();
        ports.push_back(std::move(facts));
    }
    return ports;
}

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
        ChooseFirstFtdiPort(ftdi, ReadByIdFolder(SerialByIdFolder), SerialByIdFolder));
}

bool SerialPortDevice::Valid(FtHandle handle) const
{
    return port_ && openHandle_ != 0 && handle == openHandle_;
}

FtStatus SerialPortDevice::Usable(FtHandle handle) const
{
    if (!Valid(handle))
        return FtInvalidHandle;
    return hungUp_ ? FtIoError : FtOk;
}

bool SerialPortDevice::NoticeHangUp()
{
    if (hungUp_)
        return true;
    if (!port_->isOpen())
        return false;
    pollfd fd{static_cast<int>(port_->handle()), POLLIN, 0};
    if (::poll(&fd, 1, 0) <= 0 || (fd.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0)
        return false;
    // The other end is gone: every poll of the port would return at once
    // from now on. The port is closed (from the event loop, since this may
    // run inside the port's own signal) and left alone until FT_Close.
    hungUp_ = true;
    QSerialPort* port = port_.get();
    QMetaObject::invokeMethod(
        port, [port] { port->close(); }, Qt::QueuedConnection);
    return true;
}

bool SerialPortDevice::HungUp()
{
    return port_ && openHandle_ != 0 && NoticeHangUp();
}

bool SerialPortDevice::PortFailed() const
{
    const auto e = port_->error();
    return e != QSerialPort::NoError && e != QSerialPort::TimeoutError;
}

bool SerialPortDevice::PollOs()
{
    port_->clearError();
    // Until the OS has nothing more or the bounded buffer is full.
    for (qint64 before = port_->bytesAvailable();
         port_->bytesAvailable() < ReadBufferLimit && port_->waitForReadyRead(0);
         before = port_->bytesAvailable()) {
        if (port_->bytesAvailable() == before)
            break;
    }
    if (port_->bytesAvailable() == 0 && NoticeHangUp())
        return false;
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
    // A bounded buffer: a peer that sends faster than the windows read fills
    // the OS buffer and is held back there instead of filling our memory.
    port->setReadBufferSize(ReadBufferLimit);
    QObject::connect(port.get(), &QSerialPort::errorOccurred, port.get(),
                     [this](QSerialPort::SerialPortError error) {
                         if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
                             NoticeHangUp();
                     });
    hungUp_ = false;
    opened_ = {};
    opened_.name = name.toStdString();
    opened_.usbSerial = UsbSerialNumberOf(opened_.name, AvailableSerialPorts());
    struct stat info {};
    if (::fstat(static_cast<int>(port->handle()), &info) == 0) {
        opened_.device = info.st_rdev;
        opened_.inode = info.st_ino;
        opened_.changed = info.st_ctim;
    }
    if (::lstat(opened_.name.c_str(), &info) == 0) {
        opened_.nameIsLink = S_ISLNK(info.st_mode);
        opened_.nameInode = info.st_ino;
        opened_.nameChanged = info.st_ctim;
    }
    openedNames_.insert(opened_.name);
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
        // A port found in the list, or a name that opened before, that is
        // gone now was unplugged; any other name may never have been there.
        const bool existedBefore = fixedPort_.isEmpty() || openedNames_.count(port.toStdString());
        const QString location = QSerialPortInfo(*tried).systemLocation();
        facts = ExamineFailedPort(location.isEmpty() ? port.toStdString() : location.toStdString(),
                                  tried->error() == QSerialPort::PermissionError,
                                  tried->errorString().toStdString(), existedBefore);
    }
    failureKind_ = facts.kind;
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
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    return port_->setBaudRate(static_cast<qint32>(baudRate)) ? FtOk : FtInvalidBaudRate;
}

FtStatus SerialPortDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                     std::uint8_t stopBits, std::uint8_t parity)
{
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    if (wordLength < 5 || wordLength > 8 || stopBits > 2 || parity > 4)
        return FtInvalidParameter;
    // The library's stop-bit values: 0 = 1 stop bit, 1 = 1.5, 2 = 2. A tty
    // has no 1.5 stop bits (QSerialPort would quietly send one), so 1 is
    // refused.
    static constexpr QSerialPort::StopBits stops[] = {
        QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    if (stops[stopBits] == QSerialPort::OneAndHalfStop)
        return FtInvalidParameter;
    static constexpr QSerialPort::Parity parities[] = {
        QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
        QSerialPort::MarkParity, QSerialPort::SpaceParity};
    const bool ok = port_->setDataBits(static_cast<QSerialPort::DataBits>(wordLength))
                    && port_->setStopBits(stops[stopBits]) && port_->setParity(parities[parity]);
    return ok ? FtOk : FtIoError;
}

FtStatus SerialPortDevice::FT_SetUSBParameters(FtHandle handle, std::uint32_t inTransferSize,
                                               std::uint32_t outTransferSize)
{
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    // A tty has no USB transfer sizes; only the library's rule applies.
    return ValidUsbTransferSize(inTransferSize) && ValidUsbTransferSize(outTransferSize)
               ? FtOk
               : FtInvalidParameter;
}

FtStatus SerialPortDevice::FT_SetTimeouts(FtHandle handle, std::uint32_t readTimeoutMs,
                                          std::uint32_t /*writeTimeoutMs*/)
{
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    readTimeoutMs_ = readTimeoutMs;
    return FtOk;
}

FtStatus SerialPortDevice::FT_GetQueueStatus(FtHandle handle, std::uint32_t* bytesWaiting)
{
    if (bytesWaiting == nullptr)
        return FtInvalidParameter;
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    if (!PollOs())
        return FtIoError;
    *bytesWaiting = static_cast<std::uint32_t>(port_->bytesAvailable());
    return FtOk;
}

FtStatus SerialPortDevice::FT_Read(FtHandle handle, void* buffer, std::uint32_t bytesToRead,
                                   std::uint32_t* bytesRead)
{
    if (bytesRead == nullptr)
        return FtInvalidParameter;
    *bytesRead = 0;
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    if (bytesToRead == 0)
        return FtOk;

    QElapsedTimer clock;
    clock.start();
    port_->clearError();
    while (port_->bytesAvailable() < static_cast<qint64>(bytesToRead)) {
        const qint64 left = static_cast<qint64>(readTimeoutMs_) - clock.elapsed();
        if (left <= 0)
            break;
        const qint64 before = port_->bytesAvailable();
        const bool ready = port_->waitForReadyRead(static_cast<int>(left));
        if ((!ready && PortFailed()) || (port_->bytesAvailable() == before && NoticeHangUp()))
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
    if (bytesWritten == nullptr)
        return FtInvalidParameter;
    *bytesWritten = 0;
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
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
    if (port_->bytesToWrite() > 0 || PortFailed()) {
        NoticeHangUp();
        return FtIoError;
    }
    *bytesWritten = static_cast<std::uint32_t>(n);
    return FtOk;
}
