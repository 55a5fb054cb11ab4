#include "cli/tests/CliProcess.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point until)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    return static_cast<int>(std::max<long long>(0, left.count()));
}

// Appends what fd has now (without waiting); false at EOF.
bool Drain(int fd, std::string& into)
{
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        return n < 0 && (errno == EAGAIN || errno == EINTR);
    }
}

} // namespace

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string CliProcess::ProgramPath()
{
    return ORVANTA_CLI_PATH;
}

CliProcess::~CliProcess()
{
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        ::close(out_);
    if (err_ >= 0)
        ::close(err_);
}

bool CliProcess::Start(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, StandardOutput output)
{
    int out[2], err[2], in[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0 || pipe2(in, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    switch (output) {
    case StandardOutput::Pipe:
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        break;
    case StandardOutput::Full:
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        break;
    case StandardOutput::Closed:
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        break;
    }
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const std::string program = ProgramPath();
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        // The tests name the port themselves.
        if (std::strncmp(*e, "ORVANTA_PORT=", 13) != 0)
            env.emplace_back(*e);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    ::close(in[0]);
    ::close(in[1]); // standard input at EOF: no terminal, no answers
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
    if (rc != 0)
        pid_ = -1;
    return rc == 0;
}

CliResult CliProcess::Run(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, int timeoutMs,
                          StandardOutput output)
{
    CliProcess process;
    CliResult result;
    if (!process.Start(arguments, environment, output))
        return result;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    bool outOpen = true, errOpen = true;
    while ((outOpen || errOpen) && Clock::now() < until) {
        pollfd fds[2] = {{process.out_, POLLIN, 0}, {process.err_, POLLIN, 0}};
        ::poll(fds, 2, std::min(MsLeft(until), 200));
        if (outOpen)
            outOpen = Drain(process.out_, process.outBuffer_);
        if (errOpen)
            errOpen = Drain(process.err_, process.errBuffer_);
    }
    result.exitStatus = process.Wait(MsLeft(until));
    result.out = process.outBuffer_;
    result.err = process.errBuffer_;
    return result;
}

std::optional<std::string> CliProcess::ReadLine(int timeoutMs)
{
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const std::size_t end = outBuffer_.find('\n'); end != std::string::npos) {
            std::string line = outBuffer_.substr(0, end);
            outBuffer_.erase(0, end + 1);
            return line;
        }
        if (out_ < 0 || Clock::now() >= until)
            return std::nullopt;
        pollfd fd{out_, POLLIN, 0};
        ::poll(&fd, 1, std::min(MsLeft(until), 200));
        if (!Drain(out_, outBuffer_) && outBuffer_.find('\n') == std::string::npos)
            return std::nullopt;
    }
}

std::string CliProcess::Errors()
{
    if (err_ >= 0)
        Drain(err_, errBuffer_);
    return errBuffer_;
}

void CliProcess::Signal(int signal)
{
    if (pid_ > 0)
        ::kill(pid_, signal);
}

void CliProcess::CloseOutput()
{
    if (out_ >= 0)
        ::close(out_);
    out_ = -1;
}

int CliProcess::Wait(int timeoutMs)
{
    if (pid_ <= 0)
        return -1;
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            break;
        if (Clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            termSignal_ = SIGKILL;
            return -1;
        }
        // Keep the pipes from filling while we wait.
        Errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    Errors();
    if (WIFSIGNALED(status)) {
        termSignal_ = WTERMSIG(status);
        return -1;
    }
    return WEXITSTATUS(status);
}

bool ErrorsSay(CliProcess& cli, const std::string& words, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (cli.Errors().find(words) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string TestNameOf(const char* text)
{
    std::string name;
    for (const char* c = text; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
