#pragma once

#include "protocol/ByteBuffer.h"

#include <QString>

// The file the terminal's received bytes are logged to: opened for appending
// (an existing file keeps what it holds), written straight through with no
// buffer of its own, so every byte appended is with the system at once.
// Results are 0 or an errno value.
class TerminalLogFile {
public:
    TerminalLogFile() = default;
    ~TerminalLogFile();
    TerminalLogFile(const TerminalLogFile&) = delete;
    TerminalLogFile& operator=(const TerminalLogFile&) = delete;

    // Opens (or creates) a regular file at path for appending; whatever was
    // open before is closed first.
    int Open(const QString& path);
    // Appends all of bytes. On an error the bytes written before it stay.
    int Append(ByteView bytes);
    // Closes the file; the result of the close itself.
    int Close();
    bool IsOpen() const { return fd_ >= 0; }

    // The system's text for an errno value.
    static QString Describe(int error);

private:
    int fd_ = -1;
};
