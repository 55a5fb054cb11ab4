#include "shell/TerminalLogFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TerminalLogFile::~TerminalLogFile()
{
    Close();
}

int TerminalLogFile::Open(const QString& path)
{
    Close();
    // Not blocking, so that a FIFO without a reader fails instead of waiting;
    // anything but a regular file is refused.
    const QByteArray name = path.toLocal8Bit();
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return errno;
    struct stat info {};
    const int error = ::fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    return 0;
}

int TerminalLogFile::Append(ByteView bytes)
{
    if (fd_ < 0)
        return EBADF;
    const std::uint8_t* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return 0;
}

int TerminalLogFile::Close()
{
    if (fd_ < 0)
        return 0;
    const int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
}

QString TerminalLogFile::Describe(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}
