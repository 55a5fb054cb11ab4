#include "shell/LogTextFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray LogTextWithCrLf(const QString& shownText)
{
    QString text = shownText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

namespace {

int WriteAll(int fd, const QByteArray& bytes)
{
    const char* next = bytes.constData();
    std::size_t left = static_cast<std::size_t>(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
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

// The new file's permissions: those of the file it replaces, or what a new
// file gets under the umask.
mode_t NewFileMode(const QByteArray& path)
{
    struct stat info {};
    if (::stat(path.constData(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int SaveFileReplacing(const QString& path, const QByteArray& bytes, QString& why)
{
    const QByteArray target = path.toLocal8Bit();
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int error = errno;
        why = QString::fromLocal8Bit(std::strerror(error));
        return error;
    }
    int error = WriteAll(fd, bytes);
    if (error == 0 && ::fchmod(fd, NewFileMode(target)) != 0)
        error = errno;
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        why = QString::fromLocal8Bit(std::strerror(error));
    }
    return error;
}
