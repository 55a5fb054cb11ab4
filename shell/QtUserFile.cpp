#include "shell/QtUserFile.h"

#include <QFile>
#include <string_view>

std::string LocalPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

QString FileResultText(int result, const FileFacts& facts)
{
    return QString::fromLocal8Bit(DescribeFileResult(result, facts));
}

int ReadUserFile(const QString& path, std::size_t maxBytes, QByteArray& bytes, QString& why,
                 FileFacts* facts)
{
    std::string read;
    FileFacts found;
    const int result = ReadUserFile(LocalPath(path), maxBytes, read, &found);
    if (result == FileOk)
        bytes = QByteArray(read.data(), static_cast<qsizetype>(read.size()));
    else
        why = FileResultText(result, found);
    if (facts)
        *facts = found;
    return result;
}

int SaveUserFile(const QString& path, const QByteArray& bytes, QString& why)
{
    FileFacts facts;
    const int result = SaveUserFile(
        LocalPath(path),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &facts);
    if (result != FileOk)
        why = FileResultText(result, facts);
    return result;
}
