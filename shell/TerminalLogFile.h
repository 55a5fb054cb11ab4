#pragma once

#include "files/UserFile.h"
#include "protocol/ByteBuffer.h"

#include <QString>

// The file the terminal's received bytes are logged to: opened for appending
// (an existing file keeps what it holds), written straight through with no
// buffer of its own, so every byte appended is with the system at once. Only
// a regular file is used (a device node is not even opened); a file that is
// deleted or replaced while it is written ends the log. Results are the file
// layer's (files/UserFile.h).
class TerminalLogFile {
public:
    // Opens (or creates) a regular file at path for appending; whatever was
    // open before is closed first.
    int Open(const QString& path);
    // Appends all of bytes (none: only checks that the file is still the
    // one opened). On an error the bytes written before it stay, and on
    // FileChanged the file is closed.
    int Append(ByteView bytes);
    // Closes the file; the result of the close itself.
    int Close() { return file_.Close(); }
    bool IsOpen() const { return file_.IsOpen(); }

    // The reason for a result of the last Open or Append.
    QString Describe(int result) const;

private:
    AppendFile file_;
    FileFacts facts_;
};
