#pragma once

// The file layer (files/UserFile.h) in the windows' terms: paths as QString,
// contents as QByteArray, and the reason for a failure as a text to follow
// "Saving the backup failed: " and the like.

#include "files/UserFile.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <string>

// A path as the file layer takes it: the bytes the system knows the name by.
std::string LocalPath(const QString& path);

// The reason for a result; empty for FileOk.
QString FileResultText(int result, const FileFacts& facts = {});

// ReadUserFile and SaveUserFile; why is set to the reason when they fail.
int ReadUserFile(const QString& path, std::size_t maxBytes, QByteArray& bytes, QString& why,
                 FileFacts* facts = nullptr);
int SaveUserFile(const QString& path, const QByteArray& bytes, QString& why);
