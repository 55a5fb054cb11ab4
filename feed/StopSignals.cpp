#include "feed/StopSignals.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Written by the handler only; what a handler may touch must live outside
// any object.
volatile std::sig_atomic_t received = 0;
int wakeRead = -1;
int wakeWrite = -1;

extern "C" void OnStopSignal(int signal)
{
    const int saved = errno;
    received = signal;
    const char byte = 1;
    // A full pipe already wakes every wait; nothing to do about a failure.
    if (wakeWrite >= 0) [[maybe_unused]]
        const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = saved;
}

timespec Rest(std::chrono::steady_clock::duration rest)
{
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(rest).count();
    return {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

} // namespace

bool InstallStopSignals()
{
    if (wakeRead < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wakeRead = ends[0];
            wakeWrite = ends[1];
        }
    }
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocking call ends at once
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr); // a closed terminal
    return wakeRead >= 0;
}

int StopSignal()
{
    return received;
}

PauseEnd PauseUntil(std::chrono::steady_clock::time_point until, int wake)
{
    for (;;) {
        if (received)
            return PauseEnd::Stopped;
        const auto now = std::chrono::steady_clock::now();
        if (now >= until)
            return PauseEnd::TimeUp;
        const timespec rest = Rest(until - now);
        pollfd watched[2] = {{wakeRead, POLLIN, 0}, {wake, POLLIN, 0}};
        // ppoll passes over a negative descriptor; without either there is
        // nothing to watch but the clock.
        if (wakeRead < 0 && wake < 0) {
            ::nanosleep(&rest, nullptr);
            continue;
        }
        // The timeout in nanoseconds: poll()'s milliseconds would round the
        // last fraction down to a zero timeout and spin.
        ::ppoll(watched, 2, &rest, nullptr);
        if (received)
            return PauseEnd::Stopped;
        if (watched[1].revents != 0)
            return PauseEnd::Woken;
    }
}

bool PauseUntil(std::chrono::steady_clock::time_point until)
{
    return PauseUntil(until, -1) == PauseEnd::TimeUp;
}

bool PauseFor(std::chrono::milliseconds time)
{
    return PauseUntil(std::chrono::steady_clock::now() + time);
}
