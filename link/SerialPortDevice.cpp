#include "link/SerialPortDevice.h"

#include "link/PortList.h"
#include "link/SysfsTty.h"
#include "link/UsbSerialIds.h"

#include <QSerialPortInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

std::vector<ListedPort> ListSystemPorts()
{
    return ListPorts(AvailableSerialPorts(), ReadByIdFolder(SerialByIdFolder), SerialByIdFolder);
}

SerialPortDevice::SerialPortDevice(QString fixedPort, PortLatency* latency)
    : fixedPort_(std::move(fixedPort)), latency_(latency ? *latency : linuxLatency_)
{
}

SerialPortDevice::~SerialPortDevice() = default;

QString SerialPortDevice::PortToOpen()
{
    if (!fixedPort_.isEmpty())
        return fixedPort_;
    std::vector<std::string> ftdi;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (info.hasVendorIdentifier() && info.vendorIdentifier() == FtdiVendorId)
            ftdi.push_back(info.systemLocation().toStdString());
    }
    if (ftdi.size() == 1)
        return QString::fromStdString(
            ChooseFirstFtdiPort(ftdi, ReadByIdFolder(SerialByIdFolder), SerialByIdFolder));
    OpenFailureFacts facts;
    if (ftdi.empty()) {
        facts.kind = OpenFailureKind::NoFtdiPort;
        facts.presentPorts = PresentSerialPorts();
    } else {
        facts.kind = OpenFailureKind::SeveralFtdiPorts;
        facts.presentPorts =
            OrderFtdiPorts(ftdi, ReadByIdFolder(SerialByIdFolder), SerialByIdFolder);
    }
    Failed(FtDeviceNotFound, facts);
    return {};
}

bool SerialPortDevice::Valid(FtHandle handle) const
{
    return openHandle_ != 0 && handle == openHandle_;
}

FtStatus SerialPortDevice::Usable(FtHandle handle) const
{
    if (!Valid(handle))
        return FtInvalidHandle;
    return hungUp_ ? FtIoError : FtOk;
}

bool SerialPortDevice::NoticeHangUp(int error)
{
    if (hungUp_)
        return true;
    if (!port_.IsOpen() || (error != EIO && !port_.PeerGone()))
        return false;
    // The other end is gone: every poll of the port would return at once
    // from now on. The port is closed (which frees the device for its return)
    // and left alone until FT_Close.
    hungUp_ = true;
    port_.Close();
    return true;
}

bool SerialPortDevice::HungUp()
{
    return openHandle_ != 0 && NoticeHangUp();
}

FtStatus SerialPortDevice::FT_Open(int deviceIndex, FtHandle* handle)
{
    if (deviceIndex != 0 || handle == nullptr)
        return FtDeviceNotFound;
    if (openHandle_ != 0)
        return FtDeviceNotOpened; // one open at a time, as with the library
    const QString name = PortToOpen();
    if (name.isEmpty())
        return FtDeviceNotFound;

    // A bare name ("ttyUSB0") is a name in /dev.
    const std::string location =
        name.contains(QLatin1Char('/')) ? name.toStdString() : "/dev/" + name.toStdString();
    if (const int error = port_.Open(location); error != 0)
        return OpenFailed(error, name, location);
    Describe(name, location);
    latency_.RequestLowLatency(port_.Descriptor(), opened_.name);
    hungUp_ = false;
    openedNames_.insert(opened_.name);
    openFailure_.clear();
    openHandle_ = ++lastHandle_;
    if (openHandle_ == 0)
        openHandle_ = ++lastHandle_;
    *handle = openHandle_;
    return FtOk;
}

void SerialPortDevice::Describe(const QString& name, const std::string& location)
{
    opened_ = {};
    opened_.name = name.toStdString();
    struct stat info {};
    if (::fstat(port_.Descriptor(), &info) == 0) {
        opened_.device = info.st_rdev;
        opened_.inode = info.st_ino;
        opened_.changed = info.st_ctim;
        // The adapter's serial number from the device tree, not from a
        // listing of every port.
        const SysfsTtyFacts tty = ReadSysfsTty(info.st_rdev);
        if (tty.usb)
            opened_.usbSerial = tty.serialNumber;
    }
    if (::lstat(location.c_str(), &info) == 0) {
        opened_.nameIsLink = S_ISLNK(info.st_mode);
        opened_.nameInode = info.st_ino;
        opened_.nameChanged = info.st_ctim;
    }
}

FtStatus SerialPortDevice::OpenFailed(int error, const QString& port, const std::string& location)
{
    const FtStatus status =
        error == ENOENT || error == ENODEV ? FtDeviceNotFound : FtDeviceNotOpened;
    if (error == EBUSY) {
        OpenFailureFacts facts;
        facts.kind = OpenFailureKind::Busy;
        facts.port = port.toStdString();
        return Failed(status, facts);
    }
    // A port found in the list, or a name that opened before, that is gone
    // now was unplugged; any other name may never have been there.
    const bool existedBefore = fixedPort_.isEmpty() || openedNames_.count(port.toStdString());
    const bool refused = error == EACCES || error == EPERM;
    return Failed(status,
                  ExamineFailedPort(location, refused, std::strerror(error), existedBefore));
}

FtStatus SerialPortDevice::Failed(FtStatus status, const OpenFailureFacts& facts)
{
    failureKind_ = facts.kind;
    openFailure_ = DescribeOpenFailure(facts, remedy_);
    return status;
}

FtStatus SerialPortDevice::FT_Close(FtHandle handle)
{
    if (!Valid(handle))
        return FtInvalidHandle;
    port_.Close();
    openHandle_ = 0;
    return FtOk;
}

FtStatus SerialPortDevice::FT_SetBaudRate(FtHandle handle, std::uint32_t baudRate)
{
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    const int error = port_.SetBaudRate(baudRate);
    if (error == EINVAL)
        return FtInvalidBaudRate;
    return error == 0 ? FtOk : FtIoError;
}

FtStatus SerialPortDevice::FT_SetDataCharacteristics(FtHandle handle, std::uint8_t wordLength,
                                                     std::uint8_t stopBits, std::uint8_t parity)
{
    if (FtStatus st = Usable(handle); st != FtOk)
        return st;
    if (wordLength < 5 || wordLength > 8 || stopBits > 2 || parity > 4)
        return FtInvalidParameter;
    // The library's stop-bit values: 0 = 1 stop bit, 1 = 1.5, 2 = 2. A tty
    // has no 1.5 stop bits, so 1 is refused rather than sent as one.
    if (stopBits == 1)
        return FtInvalidParameter;
    // The library's parity values, in its order.
    static constexpr TtyPort::Parity parities[] = {TtyPort::Parity::None, TtyPort::Parity::Odd,
                                                   TtyPort::Parity::Even, TtyPort::Parity::Mark,
                                                   TtyPort::Parity::Space};
    return port_.SetCharacteristics(wordLength, stopBits == 2, parities[parity]) == 0 ? FtOk
                                                                                      : FtIoError;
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
    // What the OS holds, without waiting; a port that hung up with nothing
    // left to read fails.
    if (const int error = port_.Fill(1, 0); error != 0) {
        NoticeHangUp(error);
        return FtIoError;
    }
    *bytesWaiting = static_cast<std::uint32_t>(port_.Buffered());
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
    // Up to the timeout for all of it; a timeout returns what came.
    if (port_.Buffered() < bytesToRead) {
        const int timeoutMs = static_cast<int>(std::min<std::uint32_t>(readTimeoutMs_, INT32_MAX));
        if (const int error = port_.Fill(bytesToRead, timeoutMs); error != 0) {
            NoticeHangUp(error);
            return FtIoError;
        }
    }
    *bytesRead = static_cast<std::uint32_t>(port_.Take(buffer, bytesToRead));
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
    if (const int error = port_.Write(buffer, bytesToWrite, WriteDrainLimitMs); error != 0) {
        NoticeHangUp(error);
        return FtIoError;
    }
    *bytesWritten = bytesToWrite;
    return FtOk;
}
