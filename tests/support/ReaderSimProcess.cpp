#include "tests/support/ReaderSimProcess.h"

#include "tests/support/PortLockWait.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

ReaderSimProcess::~ReaderSimProcess()
{
    if (Running())
        Stop(2000);
}

std::string ReaderSimProcess::ProgramPath()
{
    return ORVANTA_READER_SIM_PATH;
}

bool ReaderSimProcess::Start(const std::vector<std::string>& arguments, int timeoutMs)
{
    if (Running())
        return false;
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0)
        return false;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    const std::string program = ProgramPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    if (rc != 0) {
        close(in[1]);
        close(out[0]);
        return false;
    }
    pid_ = pid;
    toChild_ = in[1];
    fromChild_ = out[0];
    buffered_.clear();
    notes_.clear();

    const auto path = ReadLine(timeoutMs);
    if (!path || path->empty()) {
        Kill();
        return false;
    }
    ptyPath_ = *path;
    // The number may be one another test's port had a moment ago.
    WaitUntilPortUnlocked(ptyPath_);
    return true;
}

bool ReaderSimProcess::SendLine(const std::string& line)
{
    if (toChild_ < 0)
        return false;
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::string> ReaderSimProcess::ReadLine(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const auto eol = buffered_.find('\n'); eol != std::string::npos) {
            std::string line = buffered_.substr(0, eol);
            buffered_.erase(0, eol + 1);
            return line;
        }
        if (fromChild_ < 0)
            return std::nullopt;
        pollfd p{fromChild_, POLLIN, 0};
        const int r = poll(&p, 1, MsLeft(deadline));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return std::nullopt;
        char buf[1024];
        const ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n <= 0) {
            CloseFd(fromChild_);
            return std::nullopt;
        }
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

bool ReaderSimProcess::Command(const std::string& line, std::vector<std::string>* reply,
                               int timeoutMs)
{
    if (reply)
        reply->clear();
    if (!SendLine(line))
        return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto got = ReadLine(MsLeft(deadline));
        if (!got)
            return false;
        if (got->rfind("# ", 0) == 0) {
            notes_.push_back(*got);
            continue;
        }
        if (reply)
            reply->push_back(*got);
        if (*got == "ok")
            return true;
        if (got->rfind("error: ", 0) == 0)
            return false;
    }
}

int ReaderSimProcess::Reap(int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r < 0 && errno != EINTR) {
            pid_ = -1;
            return -1;
        }
        if (MsLeft(deadline) == 0)
            return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

int ReaderSimProcess::Stop(int timeoutMs)
{
    if (!Running())
        return -1;
    CloseFd(toChild_);
    int status = Reap(timeoutMs);
    if (status == -2) {
        Kill();
        status = -1;
    }
    CloseFd(fromChild_);
    return status;
}

void ReaderSimProcess::Kill()
{
    if (Running()) {
        kill(pid_, SIGKILL);
        int status = 0;
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    CloseFd(toChild_);
    CloseFd(fromChild_);
}
