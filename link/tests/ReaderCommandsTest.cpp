#include "link/ReaderCommands.h"
#include "tests/support/ScriptedDevice.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>

namespace {

struct CommandFixture : ::testing::Test {
    ScriptedDevice device;
    UsbLink link{device};
    ReaderCommands reader{link};

    void SetUp() override
    {
        ASSERT_EQ(link.OpenLink(), FtOk);
        device.ClearRecords();
    }
};

ByteBuffer Ack()
{
    return {0xA5, 0x00, 0x00};
}

} // namespace

TEST_F(CommandFixture, EachOperationSendsItsExactRequestAndAsksForItsFullAnswer)
{
    std::uint8_t value = 0, sak = 0, uidLength = 0;
    ByteBuffer atqa(2), uid(8), part(4), data(16);
    const ByteBuffer uidPart{0x88, 0x04, 0xA1, 0xB2, 0x99, 0x99};
    const ByteBuffer page5{0x41, 0x42, 0x43, 0x44};
    ByteBuffer writeFrame{0xA5, 0xA0, 0x11, 0x05, 0x41, 0x42, 0x43, 0x44};
    writeFrame.insert(writeFrame.end(), 12, 0x00);

    struct Case {
        const char* name;
        std::function<ReaderResult()> call;
        ByteBuffer request;
        std::uint32_t answerSize;
    };
    const std::vector<Case> cases{
        {"SendControlCommand F0",
         [&] { return reader.SendControlCommand(0xF0); },
         {0xA5, 0xF0, 0x00},
         3},
        {"SendControlCommand F3",
         [&] { return reader.SendControlCommand(0xF3); },
         {0xA5, 0xF3, 0x00},
         3},
        {"ReadConfigByte 0x100",
         [&] { return reader.ReadConfigByte(0x100, value); },
         {0xA5, 0xF6, 0x02, 0x01, 0x00},
         4},
        {"ReadConfigByte 0x1A8",
         [&] { return reader.ReadConfigByte(0x1A8, value); },
         {0xA5, 0xF6, 0x02, 0x01, 0xA8},
         4},
        {"ReadConfigByte 0x0A8",
         [&] { return reader.ReadConfigByte(0x0A8, value); },
         {0xA5, 0xF6, 0x02, 0x00, 0xA8},
         4},
        {"ReadConfigByte 0x2A8 drops bit 9",
         [&] { return reader.ReadConfigByte(0x2A8, value); },
         {0xA5, 0xF6, 0x02, 0x00, 0xA8},
         4},
        {"WriteConfigByte FF to 0x158",
         [&] { return reader.WriteConfigByte(0x158, 0xFF); },
         {0xA5, 0xF5, 0x03, 0x01, 0x58, 0xFF},
         3},
        {"WriteConfigByte 0x1A8",
         [&] { return reader.WriteConfigByte(0x1A8, 0x20); },
         {0xA5, 0xF5, 0x03, 0x01, 0xA8, 0x20},
         3},
        {"WriteConfigByte 0x2A8",
         [&] { return reader.WriteConfigByte(0x2A8, 0x20); },
         {0xA5, 0xF5, 0x03, 0x00, 0xA8, 0x20},
         3},
        {"ResetRf", [&] { return reader.ResetRf(); }, {0xA5, 0x20, 0x00}, 3},
        {"ActivateCard 40",
         [&] { return reader.ActivateCard(0x40, atqa, uid, uidLength, sak); },
         {0xA5, 0x40, 0x00},
         15},
        {"ActivateCard 42",
         [&] { return reader.ActivateCard(0x42, atqa, uid, uidLength, sak); },
         {0xA5, 0x42, 0x00},
         15},
        {"RequestCard REQA", [&] { return reader.RequestCard(0x26, atqa); }, {0xA5, 0x26, 0x00}, 5},
        {"RequestCard WUPA", [&] { return reader.RequestCard(0x52, atqa); }, {0xA5, 0x52, 0x00}, 5},
        {"Anticollision 2",
         [&] { return reader.Anticollision(0x95, part); },
         {0xA5, 0x95, 0x00},
         7},
        {"SelectCard sends only 4 UID bytes",
         [&] { return reader.SelectCard(0x94, uidPart, sak); },
         {0xA5, 0x94, 0x04, 0x88, 0x04, 0xA1, 0xB2},
         4},
        {"HaltCard", [&] { return reader.HaltCard(); }, {0xA5, 0x50, 0x00}, 3},
        {"ReadPages 4", [&] { return reader.ReadPages(4, data); }, {0xA5, 0x30, 0x01, 0x04}, 19},
        {"WritePage 5", [&] { return reader.WritePage(5, page5); }, writeFrame, 3},
    };
    // A header announcing more data than any command has: the reads that
    // follow it then ask for exactly the rest of the answer size the command
    // expects.
    ByteBuffer oversized{0xA5, 0x00, 0xFF};
    oversized.resize(3 + 255);
    device.SetResponder([&](const ByteBuffer&) { return oversized; });
    for (const Case& c : cases) {
        device.ClearRecords();
        c.call();
        ASSERT_EQ(device.Writes().size(), 1u) << c.name;
        EXPECT_EQ(device.Writes()[0], c.request) << c.name;
        const std::vector<std::uint32_t> reads = device.TimedReadCounts();
        EXPECT_EQ(std::accumulate(reads.begin(), reads.end(), 0u), c.answerSize) << c.name;
    }
}

TEST_F(CommandFixture, ActivateCardUnpacksTheTwelveDataBytes)
{
    device.QueueAnswer(
        {0xA5, 0x00, 0x0C, 0x44, 0x00, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00, 0x07, 0x00});
    ByteBuffer atqa(2), uid(8);
    std::uint8_t uidLength = 0, sak = 0xFF;
    ASSERT_EQ(reader.ActivateCard(0x40, atqa, uid, uidLength, sak), 0);
    EXPECT_EQ(atqa, (ByteBuffer{0x44, 0x00}));
    EXPECT_EQ(uid, (ByteBuffer{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x00}));
    EXPECT_EQ(uidLength, 7);
    EXPECT_EQ(sak, 0x00);
}

TEST_F(CommandFixture, OutputsStayUntouchedOnEveryFailure)
{
    // Each answer is a failure of a different kind.
    const std::vector<ByteBuffer> failures{
        {0xA5, 0x01, 0x00},             // reader status
        {},                             // silence: FrameError
        {0x00, 0x00, 0x0C, 0x44, 0x00}, // garbage: FrameError
    };
    for (const ByteBuffer& wire : failures) {
        ByteBuffer atqa(3, 0xEE), uid(9, 0xEE), part(4, 0xEE);
        std::uint8_t uidLength = 0xEE, sak = 0xEE, value = 0xEE;

        device.QueueAnswer(wire);
        EXPECT_NE(reader.ActivateCard(0x42, atqa, uid, uidLength, sak), 0);
        device.QueueAnswer(wire);
        EXPECT_NE(reader.RequestCard(0x26, atqa), 0);
        device.QueueAnswer(wire);
        EXPECT_NE(reader.Anticollision(0x93, part), 0);
        device.QueueAnswer(wire);
        EXPECT_NE(reader.SelectCard(0x94, part, sak), 0);
        device.QueueAnswer(wire);
        EXPECT_NE(reader.ReadConfigByte(0x100, value), 0);

        EXPECT_EQ(atqa, ByteBuffer(3, 0xEE));
        EXPECT_EQ(uid, ByteBuffer(9, 0xEE));
        EXPECT_EQ(part, ByteBuffer(4, 0xEE));
        EXPECT_EQ(uidLength, 0xEE);
        EXPECT_EQ(sak, 0xEE);
        EXPECT_EQ(value, 0xEE);
        ByteBuffer sink(64);
        std::uint32_t n = 0;
        link.ReadAvailable(sink, n);
    }
}

TEST_F(CommandFixture, ReadPagesKeepsTheDataOfAFullAnswerWhateverItsStatus)
{
    ByteBuffer wire{0xA5, 0x05, 0x10};
    for (int i = 0; i < 16; ++i)
        wire.push_back(static_cast<std::uint8_t>(0x30 + i));
    device.QueueAnswer(wire);
    ByteBuffer data(16, 0xEE);
    EXPECT_EQ(reader.ReadPages(13, data), 5);
    EXPECT_EQ(data[0], 0x30);
    EXPECT_EQ(data[15], 0x3F);

    device.QueueAnswer({0xA5, 0x0B, 0x00});
    ByteBuffer untouched(16, 0xEE);
    EXPECT_EQ(reader.ReadPages(0, untouched), 0x0B);
    EXPECT_EQ(untouched, ByteBuffer(16, 0xEE));
}

TEST_F(CommandFixture, ValuesOfSuccessfulAnswersAreUnpacked)
{
    std::uint8_t value = 0, sak = 0;
    ByteBuffer atqa(2), part(4);
    device.QueueAnswer({0xA5, 0x00, 0x01, 0x5C});
    ASSERT_EQ(reader.ReadConfigByte(0x158, value), 0);
    EXPECT_EQ(value, 0x5C);
    device.QueueAnswer({0xA5, 0x00, 0x02, 0x44, 0x03});
    ASSERT_EQ(reader.RequestCard(0x52, atqa), 0);
    EXPECT_EQ(atqa, (ByteBuffer{0x44, 0x03}));
    device.QueueAnswer({0xA5, 0x00, 0x04, 0x88, 0x04, 0xA1, 0xB2});
    ASSERT_EQ(reader.Anticollision(0x93, part), 0);
    EXPECT_EQ(part, (ByteBuffer{0x88, 0x04, 0xA1, 0xB2}));
    device.QueueAnswer({0xA5, 0x00, 0x01, 0x04});
    ASSERT_EQ(reader.SelectCard(0x94, part, sak), 0);
    EXPECT_EQ(sak, 0x04);
    device.QueueAnswer(Ack());
    EXPECT_EQ(reader.WritePage(4, ByteBuffer{1, 2, 3, 4}), 0);
}

TEST_F(CommandFixture, BuffersTooSmallForTheCommandAreNeverSent)
{
    ByteBuffer one(1), seven(7), three(3);
    std::uint8_t len = 0, sak = 0;
    EXPECT_EQ(reader.ActivateCard(0x40, one, seven, len, sak), LinkError);
    EXPECT_EQ(reader.RequestCard(0x26, one), LinkError);
    EXPECT_EQ(reader.Anticollision(0x93, three), LinkError);
    EXPECT_EQ(reader.SelectCard(0x94, three, sak), LinkError);
    EXPECT_EQ(reader.ReadPages(0, seven), LinkError);
    EXPECT_EQ(reader.WritePage(4, three), LinkError);
    EXPECT_TRUE(device.Writes().empty());
}
