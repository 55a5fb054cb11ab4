#pragma once

#include <string>

// The USB-serial bridge holds received bytes until its latency timer runs out
// (16 ms by default) unless a USB packet's worth has gathered. Every answer of
// the reader is shorter than that, so without a low latency every exchange
// waits for the timer. After a port is opened the device layer asks the
// driver to deliver at once: first the tty's low-latency flag (which the
// FTDI driver turns into a 1 ms timer and which an ordinary user may set),
// and where that is refused the driver's latency_timer attribute in sysfs,
// when it is writable. A port that supports neither (a pseudo-terminal) is
// used as it is.
class PortLatency {
public:
    enum class Outcome { LowLatencyFlag, LatencyTimerAttribute, Unsupported };

    virtual ~PortLatency() = default;
    // fd is the open port, devicePath the name it was opened by (a symbolic
    // link such as /dev/serial/by-id/... is followed to the tty).
    virtual Outcome RequestLowLatency(int fd, const std::string& devicePath) = 0;
};

// The Linux requests. sysfsRoot is "/sys" but for tests.
class LinuxPortLatency final : public PortLatency {
public:
    explicit LinuxPortLatency(std::string sysfsRoot = "/sys");

    Outcome RequestLowLatency(int fd, const std::string& devicePath) override;

    // <sysfsRoot>/class/tty/<tty name>/device/latency_timer for the port.
    std::string LatencyTimerPath(const std::string& devicePath) const;

private:
    std::string sysfsRoot_;
};
