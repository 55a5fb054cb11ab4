#pragma once

#include <QByteArray>
#include <QString>

// A log window's text as a file.

// The text as shown, one CR LF at every line end, in UTF-8.
QByteArray LogTextWithCrLf(const QString& shownText);

// Saves the text as shown (with CR LF line ends) through the file layer:
// FileOk, or the file layer's result with the reason in why.
int SaveLogText(const QString& path, const QString& shownText, QString& why);
