#include "link/UsbLink.h"
#include "tests/support/ScriptedDevice.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Collects the serial-debug pieces; the flag can be switched off after a
// number of reads to show that Transfer looks at it twice.
class RecordingDebugLog final : public SerialDebugLog {
public:
    bool enabled = true;
    int flagReadsBeforeOff = -1; // -1: never switches off
    mutable int flagReads = 0;
    QStringList pieces;

    bool SerialDebugEnabled() const override
    {
        ++flagReads;
        if (flagReadsBeforeOff >= 0 && flagReads > flagReadsBeforeOff)
            return false;
        return enabled;
    }
    void WriteSerialDebug(const QString& text) override { pieces << text; }
};

struct LinkFixture : ::testing::Test {
    ScriptedDevice device;
    UsbLink link{device};
    RecordingDebugLog log;

    void SetUp() override
    {
        ASSERT_EQ(link.OpenLink(), FtOk);
        device.ClearRecords();
        link.SetSerialDebugLog(&log);
    }
};

} // namespace

TEST(OpenLink, ConfiguresDeviceZeroAt115200With8N1)
{
    ScriptedDevice device;
    UsbLink link(device);
    ASSERT_EQ(link.OpenLink(), FtOk);
    const auto& calls = device.Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "FT_Open");
    EXPECT_EQ(calls[0].args, (std::vector<std::uint32_t>{0}));
    EXPECT_EQ(calls[1].name, "FT_SetBaudRate");
    EXPECT_EQ(calls[1].args, (std::vector<std::uint32_t>{115200}));
    EXPECT_EQ(calls[2].name, "FT_SetDataCharacteristics");
    EXPECT_EQ(calls[2].args, (std::vector<std::uint32_t>{8, 0, 0}));
    EXPECT_EQ(calls[3].name, "FT_SetUSBParameters");
}

TEST(OpenLink, StopsAtTheFirstFailingStepClosesWhatItOpenedAndCanOpenAgain)
{
    const std::vector<std::string> steps{"FT_Open", "FT_SetBaudRate", "FT_SetDataCharacteristics",
                                         "FT_SetUSBParameters"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        ScriptedDevice device;
        UsbLink link(device);
        device.FailCall(steps[i], FtIoError);
        EXPECT_EQ(link.OpenLink(), FtIoError) << steps[i];
        std::vector<std::string> expected(steps.begin(), steps.begin() + i + 1);
        if (i > 0)
            expected.push_back("FT_Close");
        EXPECT_EQ(device.CallNames(), expected) << steps[i];
        EXPECT_FALSE(device.IsOpen()) << steps[i];

        EXPECT_EQ(link.OpenLink(), FtOk) << steps[i] << ": the next open succeeds";
        ByteBuffer buf(4);
        std::uint32_t received = 0;
        EXPECT_EQ(link.ReadAvailable(buf, received), FtOk) << steps[i];
    }
}

TEST(OpenLink, NoDeviceAttachedFailsWithoutFurtherCalls)
{
    ScriptedDevice device;
    device.SetAttached(false);
    UsbLink link(device);
    EXPECT_EQ(link.OpenLink(), FtDeviceNotFound);
    EXPECT_EQ(device.CallNames(), (std::vector<std::string>{"FT_Open"}));
}

TEST_F(LinkFixture, AfterCloseEveryCallOnTheStaleHandleFails)
{
    EXPECT_EQ(link.CloseLink(), FtOk);
    ByteBuffer buf(8);
    std::uint32_t received = 99;
    EXPECT_NE(link.ReadAvailable(buf, received), FtOk);
    EXPECT_EQ(received, 0u);
    EXPECT_NE(link.WriteBytes(buf, 3), FtOk);
    EXPECT_NE(link.Transfer(buf, 3, buf, 3, received), FtOk);
    EXPECT_NE(link.CloseLink(), FtOk);
    // Reopening hands out a fresh handle that works again.
    ASSERT_EQ(link.OpenLink(), FtOk);
    EXPECT_EQ(link.ReadAvailable(buf, received), FtOk);
}

TEST_F(LinkFixture, ReadAvailableWithAnEmptyQueueDoesNotRead)
{
    ByteBuffer buf(16);
    std::uint32_t received = 7;
    EXPECT_EQ(link.ReadAvailable(buf, received), FtOk);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(device.CallNames(), (std::vector<std::string>{"FT_GetQueueStatus"}));
}

TEST_F(LinkFixture, ReadAvailableLeavesBytesBeyondTheBufferQueued)
{
    ByteBuffer queued(1500);
    for (std::size_t i = 0; i < queued.size(); ++i)
        queued[i] = static_cast<std::uint8_t>(i);
    device.PushUnsolicited(queued);

    ByteBuffer buf(1001);
    std::uint32_t received = 0;
    ASSERT_EQ(link.ReadAvailable(buf, received), FtOk);
    EXPECT_EQ(received, 1001u);
    EXPECT_EQ(buf[1000], static_cast<std::uint8_t>(1000));
    EXPECT_EQ(device.QueuedBytes(), 499u);

    ASSERT_EQ(link.ReadAvailable(buf, received), FtOk);
    EXPECT_EQ(received, 499u);
    EXPECT_EQ(buf[0], static_cast<std::uint8_t>(1001));
}

TEST_F(LinkFixture, ReadAvailablePassesAQueueStatusFailureUp)
{
    device.FailCall("FT_GetQueueStatus", FtIoError);
    ByteBuffer buf(4);
    std::uint32_t received = 5;
    EXPECT_EQ(link.ReadAvailable(buf, received), FtIoError);
    EXPECT_EQ(received, 0u);
}

TEST_F(LinkFixture, ReadWithTimeoutSetsTheTimeoutThatLaterReadsKeep)
{
    ByteBuffer buf(4);
    std::uint32_t received = 0;
    EXPECT_EQ(link.ReadWithTimeout(250, buf, 4, received), FtOk);
    EXPECT_EQ(received, 0u);
    ASSERT_GE(device.Calls().size(), 2u);
    EXPECT_EQ(device.Calls()[0].name, "FT_SetTimeouts");
    EXPECT_EQ(device.Calls()[0].args, (std::vector<std::uint32_t>{250, 0}));
    EXPECT_EQ(device.ReadTimeoutMs(), 250u);
}

TEST_F(LinkFixture, TransferDebugTextIsBuiltPieceByPiece)
{
    struct Case {
        const char* name;
        ByteBuffer answer;
        std::uint32_t answerCount;
        FtStatus result;
        QString sent;
        QString received;
    };
    const QString snd = QStringLiteral(" (Serial Debug Snd[ 3]:A5 20 00 ");
    const Case cases[] = {
        {"full answer", {0xA5, 0x00, 0x00}, 3, FtOk, snd, QStringLiteral(" Rcv[ 3]: A5 00 00 ) ")},
        {"status only where 5 were asked",
         {0xA5, 0x01, 0x00},
         5,
         UsbLink::ShortRead,
         snd,
         QStringLiteral(" Rcv[ 3]: A5 01 00 ) ")},
        {"no answer", {}, 3, UsbLink::ShortRead, snd, QStringLiteral(" Rcv[ 0]: ) ")},
    };
    for (const Case& c : cases) {
        log.pieces.clear();
        device.QueueAnswer(c.answer);
        const ByteBuffer request{0xA5, 0x20, 0x00};
        ByteBuffer answer(8);
        std::uint32_t received = 0;
        EXPECT_EQ(link.Transfer(request, 3, answer, c.answerCount, received), c.result) << c.name;
        ASSERT_EQ(log.pieces.size(), 2) << c.name;
        EXPECT_EQ(log.pieces[0], c.sent) << c.name;
        EXPECT_EQ(log.pieces[1], c.received) << c.name;
        // The two pieces meet with two spaces.
        EXPECT_TRUE((log.pieces[0] + log.pieces[1]).contains(QStringLiteral("00  Rcv["))) << c.name;
    }
}

TEST_F(LinkFixture, OnlySilenceOrACutAnswerWaitsTheReadTimeout)
{
    struct Case {
        const char* name;
        ByteBuffer wire;
        FtStatus result;
        std::uint32_t received;
        std::uint64_t waitedMs;
    };
    const Case cases[] = {
        {"full answer", {0xA5, 0x00, 0x02, 0x44, 0x00}, FtOk, 5, 0},
        {"status-only answer, complete after its header",
         {0xA5, 0x01, 0x00},
         UsbLink::ShortRead,
         3,
         0},
        {"header announcing one data byte of two",
         {0xA5, 0x00, 0x01, 0x44},
         UsbLink::ShortRead,
         4,
         0},
        {"data cut short", {0xA5, 0x00, 0x02, 0x44}, UsbLink::ShortRead, 4, 100},
        {"header cut short", {0xA5, 0x01}, UsbLink::ShortRead, 2, 100},
        {"silence", {}, UsbLink::ShortRead, 0, 100},
        {"no sync byte: the whole size is waited for",
         {0x41, 0x42, 0x00},
         UsbLink::ShortRead,
         3,
         100},
    };
    const ByteBuffer request{0xA5, 0x26, 0x00};
    for (const Case& c : cases) {
        device.ClearRecords();
        device.QueueAnswer(c.wire);
        ByteBuffer answer(5);
        std::uint32_t received = 0;
        EXPECT_EQ(link.Transfer(request, 3, answer, 5, received), c.result) << c.name;
        EXPECT_EQ(received, c.received) << c.name;
        EXPECT_EQ(ByteBuffer(answer.begin(), answer.begin() + received), c.wire) << c.name;
        EXPECT_EQ(device.WaitedMs(), c.waitedMs) << c.name;
    }
}

TEST_F(LinkFixture, NothingIsLoggedWhileTheFlagIsClear)
{
    log.enabled = false;
    device.QueueAnswer({0xA5, 0x00, 0x00});
    const ByteBuffer request{0xA5, 0x20, 0x00};
    ByteBuffer answer(3);
    std::uint32_t received = 0;
    EXPECT_EQ(link.Transfer(request, 3, answer, 3, received), FtOk);
    EXPECT_TRUE(log.pieces.isEmpty());
}

TEST_F(LinkFixture, TheFlagIsReadBeforeSendingAndAgainAfterReading)
{
    log.flagReadsBeforeOff = 1; // on for the request, off for the answer
    device.QueueAnswer({0xA5, 0x00, 0x00});
    const ByteBuffer request{0xA5, 0x20, 0x00};
    ByteBuffer answer(3);
    std::uint32_t received = 0;
    EXPECT_EQ(link.Transfer(request, 3, answer, 3, received), FtOk);
    EXPECT_EQ(log.flagReads, 2);
    EXPECT_EQ(log.pieces, QStringList{QStringLiteral(" (Serial Debug Snd[ 3]:A5 20 00 ")});
}

TEST_F(LinkFixture, AFailedWriteOrTimeoutSettingEndsTheTransferWithoutAnAnswerPiece)
{
    for (const char* step : {"FT_Write", "FT_SetTimeouts", "FT_Read"}) {
        log.pieces.clear();
        device.ClearRecords();
        device.FailCall(step, FtIoError);
        const ByteBuffer request{0xA5, 0x20, 0x00};
        ByteBuffer answer(3);
        std::uint32_t received = 0;
        EXPECT_EQ(link.Transfer(request, 3, answer, 3, received), FtIoError) << step;
        EXPECT_EQ(log.pieces.size(), 1) << step;
        if (std::string(step) == "FT_Write") {
            EXPECT_EQ(device.CallNames(), (std::vector<std::string>{"FT_Write"}));
        }
    }
}

TEST_F(LinkFixture, AnEmptyRequestIsNotWrittenButTheReadStillHappens)
{
    device.PushUnsolicited({0xA5, 0x00, 0x00});
    ByteBuffer answer(3);
    std::uint32_t received = 0;
    EXPECT_EQ(link.Transfer({}, 0, answer, 3, received), FtOk);
    EXPECT_TRUE(device.Writes().empty());
    EXPECT_EQ(received, 3u);
    EXPECT_EQ(log.pieces[0], QStringLiteral(" (Serial Debug Snd[ 0]:"));
}
