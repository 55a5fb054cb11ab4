#include "link/PortLatency.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

bool SetLowLatencyFlag(int fd)
{
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) != 0)
        return false;
    if (serial.flags & ASYNC_LOW_LATENCY)
        return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ::ioctl(fd, TIOCSSERIAL, &serial) == 0;
}

// Writes "1" to an attribute that already exists and may be written; never
// creates a file.
bool WriteOneMillisecond(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    ssize_t n = 0;
    do {
        n = ::write(fd, "1", 1);
    } while (n < 0 && errno == EINTR);
    const bool closed = ::close(fd) == 0;
    return n == 1 && closed;
}

} // namespace

LinuxPortLatency::LinuxPortLatency(std::string sysfsRoot) : sysfsRoot_(std::move(sysfsRoot)) {}

std::string LinuxPortLatency::LatencyTimerPath(const std::string& devicePath) const
{
    std::error_code error;
    std::filesystem::path tty = std::filesystem::canonical(devicePath, error);
    if (error)
        tty = devicePath;
    return sysfsRoot_ + "/class/tty/" + tty.filename().string() + "/device/latency_timer";
}

PortLatency::Outcome LinuxPortLatency::RequestLowLatency(int fd, const std::string& devicePath)
{
    if (SetLowLatencyFlag(fd))
        return Outcome::LowLatencyFlag;
    if (WriteOneMillisecond(LatencyTimerPath(devicePath)))
        return Outcome::LatencyTimerAttribute;
    return Outcome::Unsupported;
}
