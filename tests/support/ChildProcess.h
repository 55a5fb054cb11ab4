#pragma once

// A program run as a child of the test (orvanta-cli, orvanta-reader-sim, the
// MQTT broker, a shell or Python script): started with its arguments and
// environment, fed on its standard input, read a line at a time or to its
// end, waited for with a bound, and killed and reaped when the object goes.
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// What a child's standard stream is joined to.
enum class ChildStream {
    Pipe,      // a pipe to the test
    AtEnd,     // standard input only: an input that is at its end at once
    Null,      // /dev/null
    Full,      // /dev/full: every write fails with ENOSPC
    Closed,    // no such descriptor at all
    Inherited, // the test's own
};

struct ChildSetup {
    // "NAME=VALUE" entries added to the test's environment (replacing a
    // variable of the same name).
    std::vector<std::string> environment;
    // Names of variables of the test's environment the child does not get.
    std::vector<std::string> removed;
    ChildStream in = ChildStream::AtEnd;
    ChildStream out = ChildStream::Pipe;
    ChildStream err = ChildStream::Pipe;
    // Where the child starts; empty: the test's working folder.
    std::string folder;
    // In a process group of its own (a signal to the test's group misses it).
    bool ownProcessGroup = false;
};

// A program whose output does not matter (a load, a feed a benchmark
// watches): standard output to /dev/null, input and errors the test's own,
// in a process group of its own, so kill(-pid, ...) ends a pipeline whole.
inline ChildSetup QuietGroup()
{
    ChildSetup setup;
    setup.in = ChildStream::Inherited;
    setup.out = ChildStream::Null;
    setup.err = ChildStream::Inherited;
    setup.ownProcessGroup = true;
    return setup;
}

struct ChildResult {
    int exitCode = -1;  // -1: did not start, killed by a signal, or killed at the bound
    int termSignal = 0; // the signal that ended it, or 0
    std::string out;
    std::string err;
};

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs the program to its end with input on its standard input; killed
    // when it has not ended within timeoutMs.
    static ChildResult Run(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildSetup& setup = {}, const std::string& input = {},
                           int timeoutMs = 60000);

    // False when the program could not be started.
    bool Start(const std::string& program, const std::vector<std::string>& arguments,
               const ChildSetup& setup = {});
    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }

    // To its standard input (set up as a pipe); false once that is closed.
    bool Write(const std::string& text);
    void CloseInput();

    // One line of standard output without its end, or nothing on timeout or
    // at the end of the output.
    std::optional<std::string> ReadLine(int timeoutMs);
    // What standard error said so far (read without waiting).
    std::string Errors();
    // Closes the test's end of standard output, as a reader that stops.
    void CloseOutput();

    void Signal(int signal);
    // True once the program has ended (looked at without waiting).
    bool Ended();
    // Waits for the end, reading both outputs meanwhile so that neither pipe
    // fills; kills the program at the bound. The exit code, or -1 (killed
    // by a signal, or at the bound).
    int Wait(int timeoutMs);
    int TermSignal() const { return termSignal_; }
    // Standard output read but not yet taken by ReadLine, and all of
    // standard error read so far.
    const std::string& Output() const { return out_; }
    const std::string& ErrorOutput() const { return err_; }

private:
    // Reads what the pipes hold, waiting up to waitMs for the first bytes.
    void Pump(int waitMs);
    void Reaped(int status);

    pid_t pid_ = -1;
    int inFd_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    int exitCode_ = -1;
    int termSignal_ = 0;
};
