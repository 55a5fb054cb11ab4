#include "feed/StopSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <pthread.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(StopSignals, AWaitWithoutASignalLastsItsTime)
{
    ASSERT_TRUE(InstallStopSignals());
    const auto start = Clock::now();
    EXPECT_TRUE(PauseFor(30ms));
    EXPECT_GE(Clock::now() - start, 30ms);
    EXPECT_EQ(StopSignal(), 0);
}

TEST(StopSignals, AWatchedDescriptorEndsAWaitWhileItIsReadable)
{
    ASSERT_TRUE(InstallStopSignals());
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // Quiet: the wait lasts its time.
    const auto start = Clock::now();
    EXPECT_EQ(PauseUntil(start + 30ms, ends[0]), PauseEnd::TimeUp);
    EXPECT_GE(Clock::now() - start, 30ms);
    // Written to during a long wait, from another thread: it ends then.
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        [[maybe_unused]] const ssize_t written = ::write(ends[1], "x", 1);
    });
    const auto begun = Clock::now();
    EXPECT_EQ(PauseUntil(begun + std::chrono::minutes(10), ends[0]), PauseEnd::Woken);
    EXPECT_LT(Clock::now() - begun, 60s);
    writer.join();
    // Not read: every later wait ends at once, until someone empties it.
    EXPECT_EQ(PauseUntil(Clock::now() + std::chrono::minutes(10), ends[0]), PauseEnd::Woken);
    char byte;
    ASSERT_EQ(::read(ends[0], &byte, 1), 1);
    EXPECT_EQ(PauseUntil(Clock::now() + 30ms, ends[0]), PauseEnd::TimeUp);
    ::close(ends[0]);
    ::close(ends[1]);
}

// Each case in a child of its own: a received stop stays for the process.
enum class When { BeforeTheWait, DuringTheWait, FromAnotherThread };

struct SignalCase {
    int signal;
    When when;
};

// The child's exit code: 0 when the wait ended early with the signal seen.
int WaitInChild(const SignalCase& test)
{
    if (!InstallStopSignals())
        return 10;
    const pid_t self = ::getpid();
    std::thread sender;
    switch (test.when) {
    case When::BeforeTheWait:
        ::kill(self, test.signal);
        break;
    case When::DuringTheWait:
        sender = std::thread([&] {
            std::this_thread::sleep_for(100ms);
            ::kill(self, test.signal);
        });
        break;
    case When::FromAnotherThread: {
        // The signal lands on a thread that does not wait: the pipe still
        // wakes the waiting one.
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, nullptr);
        sender = std::thread([&] {
            sigset_t none;
            sigfillset(&none);
            pthread_sigmask(SIG_UNBLOCK, &none, nullptr);
            std::this_thread::sleep_for(100ms);
            ::kill(self, test.signal);
        });
        break;
    }
    }
    const auto start = Clock::now();
    const bool slept = PauseFor(std::chrono::minutes(10));
    const auto took = Clock::now() - start;
    if (sender.joinable())
        sender.join();
    if (slept)
        return 11;
    if (StopSignal() != test.signal)
        return 12;
    if (took > 60s)
        return 13;
    // Every later wait ends at once too.
    if (PauseFor(std::chrono::minutes(10)))
        return 14;
    return 0;
}

TEST(StopSignals, AStopSignalEndsALongWaitAtOnce)
{
    const SignalCase cases[] = {
        {SIGTERM, When::BeforeTheWait},     {SIGINT, When::BeforeTheWait},
        {SIGTERM, When::DuringTheWait},     {SIGINT, When::DuringTheWait},
        {SIGTERM, When::FromAnotherThread}, {SIGHUP, When::DuringTheWait},
    };
    for (const SignalCase& test : cases) {
        SCOPED_TRACE("signal " + std::to_string(test.signal) + ", case "
                     + std::to_string(static_cast<int>(test.when)));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ::_exit(WaitInChild(test));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

} // namespace
