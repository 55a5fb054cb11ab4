#include "tests/support/PortLockWait.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/types.h>
#include <thread>

namespace {

// "/dev/pts/3" -> "LCK..pts_3", as the lock's name is made from the port's.
std::string LockName(const std::string& path)
{
    std::string name = path.rfind("/dev/", 0) == 0 ? path.substr(5) : path;
    for (char& c : name)
        if (c == '/')
            c = '_';
    return "LCK.." + name;
}

// Whether the lock file at lock names a process that is still running.
bool HeldByLiveProcess(const std::string& lock)
{
    std::ifstream in(lock);
    long pid = 0;
    if (!(in >> pid) || pid <= 0)
        return in.is_open(); // being written: taken
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

bool WaitUntilPortUnlocked(const std::string& path, int timeoutMs)
{
    const char* tmp = std::getenv("TMPDIR");
    const std::string folders[] = {"/var/lock", "/run/lock", tmp && *tmp ? tmp : "/tmp"};
    const std::string name = LockName(path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        bool held = false;
        for (const std::string& folder : folders)
            held = held || HeldByLiveProcess(folder + "/" + name);
        if (!held)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5)); // polls the condition
    }
}
