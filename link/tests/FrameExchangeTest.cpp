#include "link/FrameExchange.h"
#include "tests/support/ScriptedDevice.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

struct ExchangeFixture : ::testing::Test {
    ScriptedDevice device;
    UsbLink link{device};

    void SetUp() override
    {
        ASSERT_EQ(link.OpenLink(), FtOk);
        device.ClearRecords();
    }
};

const ByteBuffer Untouched(16, 0xEE);

} // namespace

TEST_F(ExchangeFixture, JudgesEachKindOfAnswer)
{
    struct Case {
        const char* name;
        std::uint8_t command;
        ByteBuffer payload;
        int expected;
        ByteBuffer wire; // what the reader sends back
        ReaderResult result;
        ByteBuffer answerAfter; // first `expected` bytes of the answer buffer
        std::uint64_t waitedMs;
    };
    const ByteBuffer page{0x48, 0x65, 0x6C, 0x6C, 0x6F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ByteBuffer pageAnswerStatus5{0xA5, 0x05, 0x10};
    pageAnswerStatus5.insert(pageAnswerStatus5.end(), page.begin(), page.end());
    ByteBuffer pageAnswerWrongLength = pageAnswerStatus5;
    pageAnswerWrongLength[1] = 0x00;
    pageAnswerWrongLength[2] = 0x0F;

    const std::vector<Case> cases{
        {"command without data acknowledged", 0x20, {}, 0, {0xA5, 0x00, 0x00}, 0, {}, 0},
        {"REQA full answer", 0x26, {}, 2, {0xA5, 0x00, 0x02, 0x44, 0x00}, 0, {0x44, 0x00}, 0},
        {"REQA status-only answer", 0x26, {}, 2, {0xA5, 0x01, 0x00}, 1, {0xEE, 0xEE}, 0},
        {"status-only with status 0", 0x26, {}, 2, {0xA5, 0x00, 0x00}, 0, {0xEE, 0xEE}, 0},
        {"status-only answer to a page read",
         0x30,
         {4},
         16,
         {0xA5, 0x0B, 0x00},
         0x0B,
         ByteBuffer(16, 0xEE),
         0},
        {"page answer announcing fewer bytes",
         0x30,
         {4},
         16,
         {0xA5, 0x00, 0x02, 0x48, 0x65},
         FrameError,
         ByteBuffer(16, 0xEE),
         0},
        {"full length, wrong sync",
         0x26,
         {},
         2,
         {0x5A, 0x00, 0x02, 0x44, 0x00},
         FrameError,
         {0xEE, 0xEE},
         0},
        {"full length, wrong length byte",
         0x26,
         {},
         2,
         {0xA5, 0x00, 0x03, 0x44, 0x00},
         FrameError,
         {0xEE, 0xEE},
         0},
        {"full answer with a failure status keeps its data",
         0x30,
         {4},
         16,
         pageAnswerStatus5,
         5,
         page,
         0},
        {"full length page answer with the wrong length byte",
         0x30,
         {4},
         16,
         pageAnswerWrongLength,
         FrameError,
         ByteBuffer(16, 0xEE),
         0},
        {"data answer cut short",
         0x30,
         {4},
         16,
         {0xA5, 0x00, 0x10, 0x48, 0x65},
         FrameError,
         ByteBuffer(16, 0xEE),
         100},
        {"status-only answer with wrong sync",
         0x26,
         {},
         2,
         {0x00, 0x01, 0x00},
         FrameError,
         {0xEE, 0xEE},
         100},
        {"no answer", 0x26, {}, 2, {}, FrameError, {0xEE, 0xEE}, 100},
        {"no answer to a command without data", 0x50, {}, 0, {}, FrameError, {}, 100},
        {"a lone sync byte", 0x20, {}, 0, {0xA5}, FrameError, {}, 100},
        {"sync and one byte", 0x26, {}, 2, {0xA5, 0x00}, FrameError, {0xEE, 0xEE}, 100},
        {"unasked bytes before the answer",
         0x26,
         {},
         2,
         {0x41, 0x0D, 0xA5, 0x00, 0x02},
         FrameError,
         {0xEE, 0xEE},
         0},
    };
    for (const Case& c : cases) {
        device.ClearRecords();
        device.QueueAnswer(c.wire);
        ByteBuffer answer = Untouched;
        const ReaderResult r = ExchangeFrame(
            link, c.command, c.payload, static_cast<int>(c.payload.size()), answer, c.expected);
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(ByteBuffer(answer.begin(), answer.begin() + c.expected), c.answerAfter) << c.name;
        EXPECT_TRUE(std::all_of(answer.begin() + c.expected, answer.end(),
                                [](std::uint8_t b) { return b == 0xEE; }))
            << c.name << ": written beyond expectedCount";
        EXPECT_EQ(device.WaitedMs(), c.waitedMs) << c.name;

        // Made at its full size: growing a braced three-byte vector draws a
        // false -Warray-bounds from GCC 12 at -O3.
        ByteBuffer request(3 + c.payload.size());
        request[0] = 0xA5;
        request[1] = c.command;
        request[2] = static_cast<std::uint8_t>(c.payload.size());
        std::copy(c.payload.begin(), c.payload.end(), request.begin() + 3);
        ASSERT_EQ(device.Writes().size(), 1u) << c.name;
        EXPECT_EQ(device.Writes()[0], request) << c.name;
        const std::vector<std::uint32_t> reads = device.TimedReadCounts();
        ASSERT_FALSE(reads.empty()) << c.name;
        EXPECT_EQ(reads[0], 3u) << c.name << ": the header comes first";
        EXPECT_LE(std::accumulate(reads.begin(), reads.end(), 0u),
                  static_cast<std::uint32_t>(c.expected + 3))
            << c.name << ": never more than the full answer";
        // Drain what a case left queued so the next starts clean.
        while (device.QueuedBytes()) {
            ByteBuffer sink(64);
            std::uint32_t n = 0;
            link.ReadAvailable(sink, n);
        }
    }
}

TEST_F(ExchangeFixture, BytesQueuedBeforeARequestAreNotTakenAsItsAnswer)
{
    struct Case {
        const char* name;
        ByteBuffer queued; // waiting before the request goes out
    };
    const Case cases[] = {
        {"bytes behind a whole answer", {0x41, 0x42}},
        {"an answer that came after its read timeout", {0xA5, 0x00, 0x02, 0x04, 0x00}},
        {"a line sent unasked", ByteBuffer(300, 0x41)},
    };
    for (const Case& c : cases) {
        device.PushUnsolicited(c.queued);
        device.QueueAnswer({0xA5, 0x00, 0x02, 0x44, 0x00});
        ByteBuffer answer = Untouched;
        EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), 0) << c.name;
        EXPECT_EQ(answer[0], 0x44) << c.name << ": its own answer";
        EXPECT_EQ(device.QueuedBytes(), 0u) << c.name;
    }

    // A late answer as it happens: silence until the timeout, the answer
    // behind it, then the next request.
    device.QueueAnswer({});
    ByteBuffer answer = Untouched;
    EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), FrameError);
    device.PushUnsolicited({0xA5, 0x00, 0x02, 0x44, 0x00});
    device.QueueAnswer({0xA5, 0x00, 0x01, 0x42});
    ByteBuffer value(1, 0xEE);
    EXPECT_EQ(ExchangeFrame(link, 0xF6, ByteBuffer{0x01, 0x00}, 2, value, 1), 0);
    EXPECT_EQ(value[0], 0x42);
}

TEST_F(ExchangeFixture, AfterABadFrameTheBytesStillQueuedAreDropped)
{
    struct Case {
        const char* name;
        ByteBuffer wire;
    };
    const Case cases[] = {
        {"unasked bytes before a whole answer", {0x41, 0x0D, 0xA5, 0x00, 0x02, 0x44, 0x00}},
        {"a full-length answer with a wrong sync byte, then more", {0x5A, 0, 2, 0x44, 0, 0xA5, 1}},
        {"a terminal line in the way", ByteBuffer(900, 0x41)},
    };
    for (const Case& c : cases) {
        device.QueueAnswer(c.wire);
        ByteBuffer answer = Untouched;
        EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), FrameError) << c.name;
        EXPECT_EQ(answer, Untouched) << c.name;
        EXPECT_EQ(device.QueuedBytes(), 0u) << c.name;
        device.QueueAnswer({0xA5, 0x00, 0x02, 0x44, 0x00});
        EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), 0) << c.name;
        EXPECT_EQ(answer[0], 0x44) << c.name;
    }
}

TEST_F(ExchangeFixture, AReaderThatNeverStopsSendingCannotHoldTheExchange)
{
    // 64 kB waiting: the drop after the bad frame takes a bounded bite and
    // returns; the rest stays for later.
    device.QueueAnswer(ByteBuffer(65536, 0x41));
    ByteBuffer answer = Untouched;
    EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), FrameError);
    EXPECT_GT(device.QueuedBytes(), 0u);
    EXPECT_LT(device.QueuedBytes(), 65536u - 5);
}

TEST_F(ExchangeFixture, ALinkFailureIsLinkErrorAndLeavesTheAnswerAlone)
{
    for (const char* step : {"FT_Write", "FT_SetTimeouts", "FT_Read"}) {
        device.FailCall(step, FtIoError);
        device.QueueAnswer({0xA5, 0x00, 0x02, 0x44, 0x00});
        ByteBuffer answer = Untouched;
        EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), LinkError) << step;
        EXPECT_EQ(answer, Untouched) << step;
        ByteBuffer sink(64);
        std::uint32_t n = 0;
        link.ReadAvailable(sink, n);
    }
}

TEST_F(ExchangeFixture, AClosedDeviceIsLinkErrorAtOnce)
{
    ASSERT_EQ(link.CloseLink(), FtOk);
    device.ClearRecords();
    ByteBuffer answer = Untouched;
    EXPECT_EQ(ExchangeFrame(link, 0x26, {}, 0, answer, 2), LinkError);
    EXPECT_EQ(answer, Untouched);
    EXPECT_EQ(device.WaitedMs(), 0u);
    EXPECT_TRUE(device.Writes().empty());
}

TEST_F(ExchangeFixture, CountsOutsideTheirBuffersAreNeverSent)
{
    const ByteBuffer payload(300, 0x11);
    ByteBuffer answer(300, 0xEE);
    ByteBuffer small(4, 0xEE);
    struct Case {
        const char* name;
        ByteView payload;
        int payloadCount;
        ByteSpan answer;
        int expected;
    };
    const Case cases[] = {
        {"payload count above 255", payload, 256, answer, 0},
        {"payload count beyond its buffer", ByteView(payload).first(3), 4, answer, 0},
        {"negative payload count", payload, -1, answer, 0},
        {"expected count above 255", payload, 0, answer, 256},
        {"expected count beyond the answer buffer", payload, 0, small, 5},
        {"negative expected count", payload, 0, answer, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExchangeFrame(link, 0x30, c.payload, c.payloadCount, c.answer, c.expected),
                  LinkError)
            << c.name;
    }
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_EQ(small, ByteBuffer(4, 0xEE));
}

TEST_F(ExchangeFixture, TheLargestFramesFitBothWays)
{
    const ByteBuffer payload(255, 0x5A);
    ByteBuffer wire(3 + 255, 0x77); // at its full size, as the request above
    wire[0] = 0xA5;
    wire[1] = 0x00;
    wire[2] = 0xFF;
    device.QueueAnswer(wire);
    ByteBuffer answer(255);
    EXPECT_EQ(ExchangeFrame(link, 0x30, payload, 255, answer, 255), 0);
    EXPECT_EQ(answer, ByteBuffer(255, 0x77));
    ASSERT_EQ(device.Writes().size(), 1u);
    EXPECT_EQ(device.Writes()[0].size(), 258u);
}
