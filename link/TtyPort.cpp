#include "link/TtyPort.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Speed {
    std::uint32_t baud;
    speed_t speed;
};

// The rates a tty takes by name (termios.h); 0 (B0) would hang the line up.
constexpr Speed Speeds[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},
    {150, B150},         {200, B200},         {300, B300},         {600, B600},
    {1200, B1200},       {1800, B1800},       {2400, B2400},       {4800, B4800},
    {9600, B9600},       {19200, B19200},     {38400, B38400},     {57600, B57600},
    {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

constexpr tcflag_t WordSizes[] = {CS5, CS6, CS7, CS8};

// What is left of the wait until deadline, in poll()'s milliseconds
// (rounded up, so that a wait never ends before its deadline).
int MsUntil(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

constexpr short Gone = POLLHUP | POLLERR | POLLNVAL;

} // namespace

TtyPort::TtyPort(std::size_t bufferLimit) : bufferLimit_(bufferLimit) {}

TtyPort::~TtyPort()
{
    Close();
}

int TtyPort::Open(const std::string& path)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    if (const int error = TakeLine(fd); error != 0) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    buffer_.clear();
    start_ = 0;
    return 0;
}

int TtyPort::TakeLine(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (!S_ISCHR(info.st_mode) || ::tcgetattr(fd, &found_) != 0)
        return ENOTTY;
    if (::ioctl(fd, TIOCEXCL) != 0)
        return errno;
    // The lock belongs to the device node's open file, whatever name led to
    // it. Where flock cannot lock a tty at all, the exclusive open remains.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return EBUSY;
    settings_ = found_;
    ::cfmakeraw(&settings_);
    settings_.c_cflag |= CLOCAL | CREAD;
    settings_.c_cflag &= ~CRTSCTS;
    settings_.c_iflag &= ~(IXON | IXOFF | IXANY);
    // A read returns what is there; an empty one is EAGAIN, so a read of 0
    // bytes means the line has ended.
    settings_.c_cc[VMIN] = 1;
    settings_.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &settings_) == 0 ? 0 : errno;
}

void TtyPort::Close()
{
    if (fd_ < 0)
        return;
    ::tcsetattr(fd_, TCSANOW, &found_);
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    start_ = 0;
}

int TtyPort::Apply(const termios& settings)
{
    if (fd_ < 0)
        return EBADF;
    if (::tcsetattr(fd_, TCSANOW, &settings) != 0)
        return errno;
    settings_ = settings;
    return 0;
}

int TtyPort::SetBaudRate(std::uint32_t baud)
{
    const auto* match = std::find_if(std::begin(Speeds), std::end(Speeds),
                                     [baud](const Speed& s) { return s.baud == baud; });
    if (match == std::end(Speeds))
        return EINVAL;
    termios next = settings_;
    if (::cfsetispeed(&next, match->speed) != 0 || ::cfsetospeed(&next, match->speed) != 0)
        return EINVAL;
    return Apply(next);
}

tcflag_t TtyPort::FrameFlags(int dataBits, bool twoStopBits, Parity parity)
{
    tcflag_t flags = WordSizes[std::clamp(dataBits, 5, 8) - 5];
    if (twoStopBits)
        flags |= CSTOPB;
    switch (parity) {
    case Parity::None:
        break;
    case Parity::Odd:
        flags |= PARENB | PARODD;
        break;
    case Parity::Even:
        flags |= PARENB;
        break;
    // CMSPAR turns the parity bit into a fixed one: PARODD set is mark (1),
    // clear is space (0).
    case Parity::Mark:
        flags |= PARENB | CMSPAR | PARODD;
        break;
    case Parity::Space:
        flags |= PARENB | CMSPAR;
        break;
    }
    return flags;
}

int TtyPort::SetCharacteristics(int dataBits, bool twoStopBits, Parity parity)
{
    if (dataBits < 5 || dataBits > 8)
        return EINVAL;
    termios next = settings_;
    next.c_cflag = (next.c_cflag & ~FrameFlagMask) | FrameFlags(dataBits, twoStopBits, parity);
    // Received parity errors are not checked: the frame's own checks judge
    // the bytes.
    next.c_iflag &= ~(INPCK | PARMRK | ISTRIP);
    return Apply(next);
}

int TtyPort::ReadAvailable()
{
    // Room is made at the front once what was taken outweighs what is left.
    if (start_ > 0 && start_ >= buffer_.size() - start_) {
        buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(start_));
        start_ = 0;
    }
    bool any = false;
    while (Buffered() < bufferLimit_) {
        const std::size_t room = std::min<std::size_t>(bufferLimit_ - Buffered(), 4096);
        const std::size_t end = buffer_.size();
        buffer_.resize(end + room);
        const ssize_t n = ::read(fd_, buffer_.data() + end, room);
        const int error = errno;
        buffer_.resize(end + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
        if (n > 0) {
            any = true;
            if (static_cast<std::size_t>(n) < room)
                return 0;
            continue;
        }
        if (n < 0 && error == EINTR)
            continue;
        // What came before the end of the line is delivered first; the next
        // look sees the end.
        if (any)
            return 0;
        return n == 0 ? EIO : error;
    }
    return 0;
}

int TtyPort::Fill(std::size_t wanted, int timeoutMs)
{
    if (fd_ < 0)
        return EBADF;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Buffered() < bufferLimit_) {
        // Once enough is there, only what the OS already holds is taken.
        const bool enough = Buffered() >= wanted;
        pollfd fd{fd_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, enough ? 0 : MsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return errno;
        if (ready == 0)
            return 0;
        const int error = (fd.revents & POLLIN) ? ReadAvailable() : EIO;
        if (error != 0 && error != EAGAIN)
            return enough ? 0 : error;
    }
    return 0;
}

std::size_t TtyPort::Take(void* out, std::size_t size)
{
    const std::size_t n = std::min(size, Buffered());
    if (n > 0)
        std::memcpy(out, buffer_.data() + start_, n);
    start_ += n;
    if (start_ == buffer_.size()) {
        buffer_.clear();
        start_ = 0;
    }
    return n;
}

int TtyPort::Write(const void* data, std::size_t size, int limitMs)
{
    if (fd_ < 0)
        return EBADF;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd_, bytes + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return errno;
        pollfd fd{fd_, POLLOUT, 0};
        const int ready = ::poll(&fd, 1, MsUntil(deadline));
        if (ready < 0 && errno != EINTR)
            return errno;
        if (ready == 0)
            return ETIMEDOUT;
        if (ready > 0 && (fd.revents & POLLOUT) == 0 && (fd.revents & Gone))
            return EIO;
    }
    return 0;
}

bool TtyPort::PeerGone() const
{
    if (fd_ < 0)
        return false;
    pollfd fd{fd_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & Gone) != 0;
}
