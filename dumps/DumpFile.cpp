// Loading dumps from regular files only, and saving them whole or not at all.
#include "dumps/DumpFile.h"

#include "shell/LogTextFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Far more than the JSON of the largest tag with every field other tools add.
constexpr qint64 LargestDumpFile = 64 * 1024;

struct FileBytes {
    int error = DumpOk;
    QString why;
    QByteArray bytes;
};

FileBytes SystemFailure(int error)
{
    return {DumpCannotOpen, QString::fromLocal8Bit(std::strerror(error)), {}};
}

FileBytes NotRegular(mode_t mode)
{
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a named pipe (FIFO)"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISSOCK(mode) ? "a socket"
                                        : "something other than a file";
    return {DumpNotRegularFile,
            QStringLiteral("this is %1, not a dump file").arg(QLatin1String(kind)),
            {}};
}

FileBytes TooLarge(qint64 size)
{
    return {DumpTooLarge,
            QStringLiteral("the file holds %1 bytes, far more than any dump (at most %2)")
                .arg(size)
                .arg(LargestDumpFile),
            {}};
}

// What the open file holds, reading one byte past the limit to notice a
// file that grew after it was looked at.
FileBytes ReadOpened(int fd)
{
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        return SystemFailure(errno);
    if (!S_ISREG(opened.st_mode))
        return NotRegular(opened.st_mode);
    if (opened.st_size > LargestDumpFile)
        return TooLarge(opened.st_size);

    FileBytes file;
    file.bytes.resize(LargestDumpFile + 1);
    qint64 total = 0;
    while (total < file.bytes.size()) {
        const ssize_t got = ::read(fd, file.bytes.data() + total,
                                   static_cast<std::size_t>(file.bytes.size() - total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemFailure(errno);
        if (got == 0)
            break;
        total += got;
    }
    if (total > LargestDumpFile)
        return TooLarge(total);
    file.bytes.resize(total);
    return file;
}

// A FIFO or a device is never opened: opening one may wait or act on it. The
// open does not block either, and the type is checked again on what was
// opened, in case the name changed hands in between.
FileBytes ReadRegularFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0)
        return SystemFailure(errno);
    if (!S_ISREG(named.st_mode))
        return NotRegular(named.st_mode);
    if (named.st_size > LargestDumpFile)
        return TooLarge(named.st_size);

    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return SystemFailure(errno);
    FileBytes file = ReadOpened(fd);
    ::close(fd);
    return file;
}

} // namespace

LoadedDump LoadDump(const QString& path)
{
    FileBytes file = ReadRegularFile(path);
    if (file.error != DumpOk) {
        LoadedDump dump;
        dump.error = file.error;
        dump.why = file.why;
        return dump;
    }
    return ParseDump(file.bytes);
}

int SaveDump(const QString& path, DumpFormat format, const std::vector<std::uint8_t>& memory,
             QString& why)
{
    const QString problem = DumpMemoryProblem(format, memory);
    if (!problem.isEmpty()) {
        why = problem;
        return DumpBadSize;
    }
    if (SaveFileReplacing(path, DumpBytes(format, memory), why) != 0)
        return DumpCannotWrite;
    why.clear();
    return DumpOk;
}
