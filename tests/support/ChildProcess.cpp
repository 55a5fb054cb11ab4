#include "tests/support/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// Appends what fd holds now, without waiting; closes it at its end.
void Drain(int& fd, std::string& into)
{
    char buffer[4096];
    while (fd >= 0) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        CloseFd(fd);
    }
}

std::string NameOf(const std::string& entry)
{
    return entry.substr(0, entry.find('='));
}

// The test's environment less the removed names, with the added entries.
std::vector<std::string> ChildEnvironment(const ChildSetup& setup)
{
    std::vector<std::string> names = setup.removed;
    for (const std::string& e : setup.environment)
        names.push_back(NameOf(e));
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::find(names.begin(), names.end(), NameOf(*e)) == names.end())
            env.emplace_back(*e);
    env.insert(env.end(), setup.environment.begin(), setup.environment.end());
    return env;
}

// Joins the child's descriptor target to what stream asks for; a pipe's
// ends are made here, ours kept in ours.
bool Join(posix_spawn_file_actions_t& actions, int target, ChildStream stream, int& ours,
          std::vector<int>& theirs)
{
    switch (stream) {
    case ChildStream::Pipe:
    case ChildStream::AtEnd: {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        const bool input = target == STDIN_FILENO;
        const int child = input ? ends[0] : ends[1];
        ours = input ? ends[1] : ends[0];
        theirs.push_back(child);
        posix_spawn_file_actions_adddup2(&actions, child, target);
        if (!input)
            fcntl(ours, F_SETFL, O_NONBLOCK);
        return true;
    }
    case ChildStream::Null:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/null",
                                         target == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
        return true;
    case ChildStream::Full:
        posix_spawn_file_actions_addopen(&actions, target, "/dev/full", O_WRONLY, 0);
        return true;
    case ChildStream::Closed:
        posix_spawn_file_actions_addclose(&actions, target);
        return true;
    case ChildStream::Inherited:
        return true;
    }
    return false;
}

} // namespace

ChildProcess::~ChildProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    CloseFd(inFd_);
    CloseFd(outFd_);
    CloseFd(errFd_);
}

ChildResult ChildProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                              const ChildSetup& setup, const std::string& input, int timeoutMs)
{
    ChildSetup fed = setup;
    if (!input.empty())
        fed.in = ChildStream::Pipe;
    ChildProcess child;
    ChildResult result;
    if (!child.Start(program, arguments, fed))
        return result;
    if (!input.empty()) {
        child.Write(input);
        child.CloseInput();
    }
    result.exitCode = child.Wait(timeoutMs);
    result.termSignal = child.termSignal_;
    result.out = std::move(child.out_);
    result.err = std::move(child.err_);
    return result;
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                         const ChildSetup& setup)
{
    if (Running())
        return false;
    out_.clear();
    err_.clear();
    exitCode_ = -1;
    termSignal_ = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::vector<int> theirs;
    const bool joined = Join(actions, STDIN_FILENO, setup.in, inFd_, theirs)
                        && Join(actions, STDOUT_FILENO, setup.out, outFd_, theirs)
                        && Join(actions, STDERR_FILENO, setup.err, errFd_, theirs);
    if (!setup.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, setup.folder.c_str());
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (setup.ownProcessGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment(setup);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const int rc = joined ? posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(),
                                        envp.data())
                          : EMFILE;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    for (int fd : theirs)
        ::close(fd);
    if (setup.in == ChildStream::AtEnd)
        CloseFd(inFd_);
    if (rc != 0) {
        pid_ = -1;
        CloseFd(inFd_);
        CloseFd(outFd_);
        CloseFd(errFd_);
        return false;
    }
    return true;
}

bool ChildProcess::Write(const std::string& text)
{
    std::size_t done = 0;
    while (inFd_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(inFd_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return inFd_ >= 0;
}

void ChildProcess::CloseInput()
{
    CloseFd(inFd_);
}

std::optional<std::string> ChildProcess::ReadLine(int timeoutMs)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const std::size_t end = out_.find('\n'); end != std::string::npos) {
            std::string line = out_.substr(0, end);
            out_.erase(0, end + 1);
            return line;
        }
        if (outFd_ < 0 || Clock::now() >= until)
            return std::nullopt;
        Pump(std::min(MsLeft(until), 200));
    }
}

std::string ChildProcess::Errors()
{
    Drain(errFd_, err_);
    return err_;
}

void ChildProcess::CloseOutput()
{
    CloseFd(outFd_);
}

void ChildProcess::Signal(int signal)
{
    if (pid_ > 0)
        ::kill(pid_, signal);
}

bool ChildProcess::Ended()
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    Reaped(status);
    return true;
}

int ChildProcess::Wait(int timeoutMs)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Ended()) {
        if (Clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
            }
            Reaped(status);
            exitCode_ = -1;
            break;
        }
        // Both pipes read while waiting, so the program never blocks on a
        // full one; with none left, a short pause between looks.
        Pump(std::min(MsLeft(until), 20));
    }
    // What it wrote before its end.
    while (outFd_ >= 0 || errFd_ >= 0) {
        const bool outOpen = outFd_ >= 0, errOpen = errFd_ >= 0;
        Pump(0);
        if (outOpen == (outFd_ >= 0) && errOpen == (errFd_ >= 0))
            break; // a descendant holds the pipe open: what is there is all
    }
    return exitCode_;
}

void ChildProcess::Pump(int waitMs)
{
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (outFd_ >= 0 || errFd_ >= 0)
        ::poll(fds, 2, waitMs);
    else if (waitMs > 0)
        ::poll(nullptr, 0, waitMs);
    Drain(outFd_, out_);
    Drain(errFd_, err_);
}

void ChildProcess::Reaped(int status)
{
    pid_ = -1;
    if (WIFSIGNALED(status)) {
        termSignal_ = WTERMSIG(status);
        exitCode_ = -1;
    } else {
        exitCode_ = WEXITSTATUS(status);
    }
}
