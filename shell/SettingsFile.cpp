#include "SettingsFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <filesystem>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace SettingsFile {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Tracks one field as it streams past, in constant memory: its trimmed text
// is "0" exactly when it holds a single non-blank character and that is '0'.
class FieldScan {
public:
    void Add(char c)
    {
        started_ = true;
        if (IsBlank(c))
            return;
        ++nonBlank_;
        first_ = c;
    }
    bool Started() const { return started_; }
    bool IsZero() const { return nonBlank_ == 1 && first_ == '0'; }

private:
    bool started_ = false;
    long long nonBlank_ = 0;
    char first_ = 0;
};

bool SyncToDisk(QFile& file)
{
    return ::fsync(file.handle()) == 0;
}

// A file that we may not write stays as it is, as it would if it were
// opened and emptied in place: the rename below would otherwise replace a
// file that its owner made read-only.
bool MayReplace(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    return ::faccessat(AT_FDCWD, name.constData(), F_OK, AT_EACCESS) != 0
           || ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0;
}

} // namespace

std::vector<bool> ReadFields(QIODevice& file, int maxFields)
{
    std::vector<bool> fields;
    FieldScan field;
    bool afterCr = false;
    char c = 0;
    while (static_cast<int>(fields.size()) < maxFields && file.getChar(&c)) {
        if (c == '\n' && afterCr) { // the LF of a CR LF pair
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == ',' || c == '\r' || c == '\n') {
            fields.push_back(field.IsZero());
            field = FieldScan();
            continue;
        }
        field.Add(c);
    }
    if (static_cast<int>(fields.size()) < maxFields && field.Started())
        fields.push_back(field.IsZero()); // the last field ends with the file
    return fields;
}

QByteArray Format(const Marks& marks)
{
    QByteArray bytes;
    bytes.reserve(FieldCount * 5);
    for (bool mark : marks) {
        bytes += ' ';
        bytes += mark ? '1' : '0';
        bytes += " \r\n";
    }
    return bytes;
}

bool WriteReplacing(const QString& name, const QByteArray& bytes)
{
    // A settings file that is a symbolic link is written where it points;
    // the rename would otherwise put a plain file in the link's place.
    const QFileInfo info(name);
    const QString path = info.isSymLink() ? info.symLinkTarget() : name;
    if (!MayReplace(path))
        return false;
    // A fresh name beside the file, so the rename stays within one directory.
    QFile temp;
    for (int attempt = 0; !temp.isOpen() && attempt < 100; ++attempt) {
        temp.setFileName(QStringLiteral("%1.%2-%3.tmp")
                             .arg(path)
                             .arg(QCoreApplication::applicationPid())
                             .arg(attempt));
        // Unbuffered: a short write shows in write()'s result, not in a
        // flush that a close would swallow.
        if (!temp.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)
            && temp.error() != QFileDevice::OpenError)
            return false;
    }
    if (!temp.isOpen())
        return false;

    // A file that exists keeps its permissions; a new one gets the umask's,
    // as the temporary file was created with them.
    const bool written = temp.write(bytes) == bytes.size() && SyncToDisk(temp)
                         && (!QFile::exists(path) || temp.setPermissions(QFile::permissions(path)));
    temp.close();
    std::error_code error;
    if (written && temp.error() == QFileDevice::NoError)
        std::filesystem::rename(QFile::encodeName(temp.fileName()).toStdString(),
                                QFile::encodeName(path).toStdString(), error);
    if (!written || error) {
        temp.remove();
        return false;
    }
    return true;
}

} // namespace SettingsFile
