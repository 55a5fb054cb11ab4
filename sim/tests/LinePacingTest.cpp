#include "sim/LinePacing.h"
#include "protocol/WireTime.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace sim::test {
namespace {

using Micros = LinePacing::Micros;
using std::chrono::milliseconds;

// One thing the board sends: an answer (requestBytes > 0) or unasked bytes.
struct Send {
    Micros at;
    std::size_t requestBytes;
    std::size_t bytes;
};

struct PacingCase {
    const char* name;
    LinePacing::Options options;
    std::vector<Send> sends;
    std::vector<Micros> ready;
};

void PrintTo(const PacingCase& c, std::ostream* os)
{
    *os << c.name;
}

class Pacing : public ::testing::TestWithParam<PacingCase> {};

TEST_P(Pacing, ReadyTimes)
{
    LinePacing pacing(GetParam().options);
    std::vector<Micros> ready;
    for (const Send& s : GetParam().sends)
        ready.push_back(s.requestBytes > 0 ? pacing.Answer(s.at, s.requestBytes, s.bytes)
                                           : pacing.Unasked(s.at, s.bytes));
    EXPECT_EQ(ready, GetParam().ready);
}

constexpr LinePacing::Options Instant{false, Micros{0}};
constexpr LinePacing::Options LatencyOnly{false, milliseconds(16)};
constexpr LinePacing::Options Wire{true, Micros{0}};
constexpr LinePacing::Options WireAndLatency{true, milliseconds(16)};
constexpr Micros T0 = milliseconds(5);

INSTANTIATE_TEST_SUITE_P(
    Line, Pacing,
    ::testing::Values(
        PacingCase{"InstantAnswer", Instant, {{T0, 3, 15}}, {T0}},
        PacingCase{"LatencyWithoutWireTime",
                   LatencyOnly,
                   {{T0, 3, 15}, {T0, 0, 4}},
                   {T0 + milliseconds(16), T0 + milliseconds(16)}},
        PacingCase{"AnswerAfterRequestAndAnswerCrossed",
                   WireAndLatency,
                   {{T0, 3, 15}},
                   {T0 + AnswerDelay(3, 15, milliseconds(16))}},
        PacingCase{"UnaskedAfterItsOwnWireTime",
                   WireAndLatency,
                   {{T0, 0, 64}},
                   {T0 + WireTime(64) + milliseconds(16)}},
        // 1152 bytes keep the line busy 100 ms: the answer waits for it.
        PacingCase{"AnswerWaitsForABusyLine",
                   Wire,
                   {{T0, 0, 1152}, {T0 + milliseconds(1), 3, 3}},
                   {T0 + milliseconds(100), T0 + milliseconds(100) + WireTime(3)}},
        PacingCase{"IdleLineStartsAtOnce",
                   Wire,
                   {{T0, 0, 10}, {T0 + milliseconds(50), 0, 10}},
                   {T0 + WireTime(10), T0 + milliseconds(50) + WireTime(10)}},
        // Sent at the same time, the second is never readable before the first.
        PacingCase{"KeepsItsOrder", Instant, {{T0, 0, 4}, {T0 - milliseconds(1), 0, 4}}, {T0, T0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pacing, ResetFreesTheLine)
{
    LinePacing pacing(Wire);
    const Micros busyUntil = pacing.Unasked(T0, 1152);
    pacing.Reset();
    EXPECT_LT(pacing.Unasked(T0, 1), busyUntil);
    EXPECT_EQ(pacing.Unasked(T0 + milliseconds(200), 1), T0 + milliseconds(200) + WireTime(1));
}

} // namespace
} // namespace sim::test
