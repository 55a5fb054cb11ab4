// The settings file on disk, through the file layer: only a regular file is
// read or written.
#include "shell/SettingsFile.h"

#include "shell/QtUserFile.h"

#include <QFile>
#include <unistd.h>

namespace SettingsFile {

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
    return ReadFields(file);
}

bool WriteReplacing(const QString& path, const QByteArray& bytes)
{
    QString why;
    return SaveUserFile(path, bytes, why) == FileOk;
}

} // namespace SettingsFile
