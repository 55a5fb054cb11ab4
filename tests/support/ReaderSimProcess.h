#pragma once

#include "tests/support/ChildProcess.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs orvanta-reader-sim for end-to-end tests: starts it, reads the
// pseudo-terminal path from its first line, talks to it over its standard
// input and output, and stops it (closing stdin) or kills it (a pulled
// cable). Its standard error goes to the test's.
//
// Command() sends one line and collects the answer up to its last line, "ok"
// or "error: ..."; note lines ("# ...") that the program prints of its own
// accord are kept apart (Notes()).
class ReaderSimProcess {
public:
    ReaderSimProcess() = default;
    ~ReaderSimProcess();
    ReaderSimProcess(const ReaderSimProcess&) = delete;
    ReaderSimProcess& operator=(const ReaderSimProcess&) = delete;

    // The program this helper runs (the build's orvanta-reader-sim).
    static std::string ProgramPath();

    // Starts the program with the given arguments and waits for the pty path.
    bool Start(const std::vector<std::string>& arguments = {}, int timeoutMs = 5000);
    bool Running() const { return child_.Running(); }
    pid_t Pid() const { return child_.Pid(); }
    const std::string& PtyPath() const { return ptyPath_; }

    bool SendLine(const std::string& line);
    // One line of output without its line end, or nothing on timeout or EOF.
    std::optional<std::string> ReadLine(int timeoutMs = 5000);

    // Sends a command and reads its answer into reply (the "ok" or "error:"
    // line included). True when the answer ended with "ok".
    bool Command(const std::string& line, std::vector<std::string>* reply = nullptr,
                 int timeoutMs = 5000);
    const std::vector<std::string>& Notes() const { return notes_; }

    // Closes stdin and waits for the exit (killing the program if it has not
    // exited in time). Returns the exit status, or -1 if it had to be killed.
    int Stop(int timeoutMs = 5000);
    // SIGKILL at once, as when the board loses power with the cable pulled.
    void Kill();

private:
    ChildProcess child_;
    std::string ptyPath_;
    std::vector<std::string> notes_;
};
