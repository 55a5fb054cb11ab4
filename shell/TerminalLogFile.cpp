#include "shell/TerminalLogFile.h"

#include "shell/QtUserFile.h"

int TerminalLogFile::Open(const QString& path)
{
    facts_ = FileFacts();
    return file_.Open(LocalPath(path), &facts_);
}

int TerminalLogFile::Append(ByteView bytes)
{
    return file_.Append(bytes.data(), bytes.size());
}

QString TerminalLogFile::Describe(int result) const
{
    return FileResultText(result, facts_);
}
