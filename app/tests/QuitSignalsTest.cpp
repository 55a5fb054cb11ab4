#include "app/QuitSignals.h"

#include <QSignalSpy>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>

namespace {

class QuitSignalCases : public ::testing::TestWithParam<int> {};

// The signal reaches the event loop as Received(number); the process lives on.
TEST_P(QuitSignalCases, ArrivesAsReceivedFromTheEventLoop)
{
    const int signalNumber = GetParam();
    QuitSignals quitSignals;
    ASSERT_EQ(quitSignals.Install(), 0);
    QSignalSpy spy(&quitSignals, &QuitSignals::Received);

    ASSERT_EQ(::raise(signalNumber), 0);
    EXPECT_TRUE(spy.count() == 0) << "emitted from the handler, not from the event loop";

    ASSERT_TRUE(spy.wait(10000));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), signalNumber);
}

// Whatever was there before (here: ignored) is back once the object is gone.
TEST_P(QuitSignalCases, DestructorPutsThePreviousHandlerBack)
{
    const int signalNumber = GetParam();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before = {};
    ASSERT_EQ(::sigaction(signalNumber, &ignore, &before), 0);
    {
        QuitSignals quitSignals;
        ASSERT_EQ(quitSignals.Install(), 0);
        struct sigaction during = {};
        ::sigaction(signalNumber, nullptr, &during);
        EXPECT_NE(during.sa_handler, SIG_IGN);
    }
    struct sigaction after = {};
    ::sigaction(signalNumber, &before, &after);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

std::string SignalName(const ::testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case SIGTERM:
        return "SIGTERM";
    case SIGINT:
        return "SIGINT";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "signal" + std::to_string(info.param);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalCases, ::testing::ValuesIn(QuitSignals::Handled),
                         SignalName);

TEST(QuitSignals, OneInstanceAtATime)
{
    QuitSignals first;
    ASSERT_EQ(first.Install(), 0);
    QuitSignals second;
    EXPECT_EQ(second.Install(), EBUSY);
    EXPECT_EQ(first.Install(), EBUSY);
}

// Signals that come faster than the event loop runs are all delivered, in
// order.
TEST(QuitSignals, SeveralBeforeTheLoopRuns)
{
    QuitSignals quitSignals;
    ASSERT_EQ(quitSignals.Install(), 0);
    QSignalSpy spy(&quitSignals, &QuitSignals::Received);
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    ::raise(SIGINT);
    for (int i = 0; i < 50 && spy.count() < 3; ++i)
        spy.wait(200);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), SIGHUP);
    EXPECT_EQ(spy.at(1).at(0).toInt(), SIGTERM);
    EXPECT_EQ(spy.at(2).at(0).toInt(), SIGINT);
}

} // namespace
