// The settings file on disk, through the file layer: only a regular file is
// read or written.
#include "shell/SettingsFile.h"

#include "shell/QtUserFile.h"

#include <QBuffer>
#include <QFile>
#include <unistd.h>

namespace SettingsFile {

namespace {
// Six fields take 30 bytes as the program writes them; this is room for any
// spacing a person might give them. Whatever follows is not read.
constexpr qint64 ReadBytes = 64 * 1024;
} // namespace

std::vector<bool> ReadFile(const QString& path)
{
    int fd = -1;
    if (OpenUserFile(LocalPath(path), fd) != FileOk)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QByteArray start = file.read(ReadBytes);
    QBuffer fields(&start);
    fields.open(QIODevice::ReadOnly);
    return ReadFields(fields);
}

bool WriteReplacing(const QString& path, const QByteArray& bytes)
{
    QString why;
    return SaveUserFile(path, bytes, why) == FileOk;
}

} // namespace SettingsFile
