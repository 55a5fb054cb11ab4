#include "shell/LogTextFile.h"

#include "shell/QtUserFile.h"

QByteArray LogTextWithCrLf(const QString& shownText)
{
    QString text = shownText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text.toUtf8();
}

int SaveLogText(const QString& path, const QString& shownText, QString& why)
{
    return SaveUserFile(path, LogTextWithCrLf(shownText), why);
}
