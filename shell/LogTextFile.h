#pragma once

#include <QByteArray>
#include <QString>

// Saving a log window's text to a file.

// The text as shown, one CR LF at every line end, in UTF-8.
QByteArray LogTextWithCrLf(const QString& shownText);

// Writes bytes to a temporary file beside path and renames it over path, so
// an existing file is either replaced whole or left as it was. 0 on success,
// otherwise the errno value, with the system's text for it in why.
int SaveFileReplacing(const QString& path, const QByteArray& bytes, QString& why);
