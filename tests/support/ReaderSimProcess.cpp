#include "tests/support/ReaderSimProcess.h"

#include <chrono>
#include <csignal>

namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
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
    ChildSetup setup;
    setup.in = ChildStream::Pipe;
    setup.err = ChildStream::Inherited;
    if (!child_.Start(ProgramPath(), arguments, setup))
        return false;
    notes_.clear();

    const auto path = ReadLine(timeoutMs);
    if (!path || path->empty()) {
        Kill();
        return false;
    }
    ptyPath_ = *path;
    return true;
}

bool ReaderSimProcess::SendLine(const std::string& line)
{
    return child_.Write(line + "\n");
}

std::optional<std::string> ReaderSimProcess::ReadLine(int timeoutMs)
{
    return child_.ReadLine(timeoutMs);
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

int ReaderSimProcess::Stop(int timeoutMs)
{
    if (!Running())
        return -1;
    child_.CloseInput();
    const int status = child_.Wait(timeoutMs);
    child_.CloseOutput();
    return status;
}

void ReaderSimProcess::Kill()
{
    if (Running()) {
        child_.Signal(SIGKILL);
        child_.Wait(60000);
    }
    child_.CloseInput();
    child_.CloseOutput();
}
