#pragma once

#include <QByteArray>
#include <QString>

// A log window's text as a file.

// The text as shown, one CR LF at every line end, in UTF-8.
QByteArray LogTextWithCrLf(const QString& shownText);
