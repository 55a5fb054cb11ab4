// Runs orvanta-cli for end-to-end tests: to its end with Run(), collecting
// standard output, standard error and the exit status; or started with
// Start() and read a line at a time (poll), signalled, and reaped.
#pragma once

#include "tests/support/ChildProcess.h"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A test row's name as a GoogleTest name: letters and digits kept, anything
// else an underscore ("7-byte UID" becomes "7_byte_UID").
std::string TestNameOf(const char* text);

struct CliResult {
    int exitStatus = -1; // -1: killed by a signal, or did not end in time
    std::string out;
    std::string err;
};

// What the program printed, a line each, without the line ends.
std::vector<std::string> Lines(const std::string& text);

// Where the program's standard output goes: a pipe the test reads, the
// full device (every write fails with ENOSPC), or nowhere (closed).
enum class StandardOutput { Pipe, Full, Closed };

class CliProcess {
public:
    static std::string ProgramPath();

    // The program with arguments, and extra "NAME=VALUE" environment
    // entries; waits up to timeoutMs for its end.
    static CliResult Run(const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {}, int timeoutMs = 30000,
                         StandardOutput output = StandardOutput::Pipe);

    bool Start(const std::vector<std::string>& arguments,
               const std::vector<std::string>& environment = {},
               StandardOutput output = StandardOutput::Pipe);
    pid_t Pid() const { return child_.Pid(); }
    // One line of standard output without its end, or nothing on timeout or EOF.
    std::optional<std::string> ReadLine(int timeoutMs = 10000)
    {
        return child_.ReadLine(timeoutMs);
    }
    // What standard error said so far (read without waiting).
    std::string Errors() { return child_.Errors(); }
    void Signal(int signal) { child_.Signal(signal); }
    // Closes our end of its standard output, as a consumer that stops reading.
    void CloseOutput() { child_.CloseOutput(); }
    // Waits for the end; the exit status, or -1 (killed by a signal, or
    // killed after timeoutMs).
    int Wait(int timeoutMs = 10000) { return child_.Wait(timeoutMs); }
    // The signal that ended it, or 0.
    int TermSignal() const { return child_.TermSignal(); }

private:
    ChildProcess child_;
};

// Waits, with a generous deadline, until the program's standard error says
// words.
bool ErrorsSay(CliProcess& cli, const std::string& words, int timeoutMs = 20000);
