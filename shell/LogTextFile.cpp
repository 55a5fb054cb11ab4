#include "shell/LogTextFile.h"

#include <QSaveFile>

QByteArray LogTextWithCrLf(const QString& shownText)
{
    QString text = shownText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

int SaveFileReplacing(const QString& path, const QByteArray& bytes, QString& why)
{
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        why = file.errorString();
        const int error = file.error();
        file.cancelWriting();
        return error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    }
    return 0;
}
