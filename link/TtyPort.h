#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>
#include <vector>

// A serial port on a POSIX tty: raw bytes both ways, no modem lines, no flow
// control, waits by poll() on the descriptor against the monotonic clock, so
// it needs no event loop. Every call that can fail returns 0 or an errno
// value; what the other end sends is kept in a buffer of at most `bufferLimit`
// bytes, and what does not fit stays with the OS until there is room.
//
// One port, one program: the tty is opened for exclusive use (TIOCEXCL) and
// its open file is locked (flock), so a second program that reaches the same
// device through another name (a link, the by-id name) finds it busy. The
// lock goes with the descriptor when the port closes or the program ends.
class TtyPort {
public:
    enum class Parity { None, Odd, Even, Mark, Space };

    explicit TtyPort(std::size_t bufferLimit);
    ~TtyPort();
    TtyPort(const TtyPort&) = delete;
    TtyPort& operator=(const TtyPort&) = delete;

    // Opens path without waiting for a carrier and without becoming its
    // controlling terminal, and sets the line raw. ENOTTY for anything but a
    // character device that is a tty (nothing is waited for: a FIFO or a
    // plain file is refused at once), EBUSY when another open holds it.
    int Open(const std::string& path);
    // Gives back the line settings found at the open and closes the port.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    int Descriptor() const { return fd_; }

    // 0, or EINVAL for a rate the tty has no speed for.
    int SetBaudRate(std::uint32_t baud);
    // dataBits 5-8; EINVAL outside that.
    int SetCharacteristics(int dataBits, bool twoStopBits, Parity parity);
    // The c_cflag bits of that frame, within FrameFlagMask.
    static tcflag_t FrameFlags(int dataBits, bool twoStopBits, Parity parity);
    static constexpr tcflag_t FrameFlagMask = CSIZE | CSTOPB | PARENB | PARODD | CMSPAR;

    // Waits until the buffer holds at least `wanted` bytes, the buffer is
    // full, or timeoutMs (0: no wait) has passed, taking in what the OS holds
    // meanwhile. 0 also on a timeout; EIO once the other end has hung up (and
    // nothing more came), or the errno of a failed read or poll.
    int Fill(std::size_t wanted, int timeoutMs);
    std::size_t Buffered() const { return buffer_.size() - start_; }
    // Moves up to size buffered bytes to out; how many it moved.
    std::size_t Take(void* out, std::size_t size);

    // Hands all of data to the OS, waiting for room at most limitMs in all:
    // 0, ETIMEDOUT when it could not, or the errno of the failed write (EIO
    // for a port whose other end hung up).
    int Write(const void* data, std::size_t size, int limitMs);

    // True when the other end has hung up (a pulled cable, a closed
    // pseudo-terminal), looked at without waiting.
    bool PeerGone() const;

private:
    // Reads what the OS holds, up to the buffer's limit: 0, EAGAIN when it
    // held nothing, EIO at the end of the line.
    int ReadAvailable();
    // Checks that fd is a tty, takes it for this program and sets it raw.
    int TakeLine(int fd);
    // Sets the line and remembers it as this port's settings.
    int Apply(const termios& settings);

    std::size_t bufferLimit_;
    int fd_ = -1;
    termios found_{};
    termios settings_{};
    std::vector<std::uint8_t> buffer_;
    std::size_t start_ = 0;
};
