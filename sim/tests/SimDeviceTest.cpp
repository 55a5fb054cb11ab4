#include "sim/SimDevice.h"
#include "link/FrameExchange.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "protocol/WireTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>

namespace {

const sim::CardProfile Ultralight =
    sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});

SimDevice::Options VirtualClock(bool wire = false, std::uint32_t latencyMs = 0)
{
    return SimDevice::Options{SimDevice::Clock::Virtual, wire, latencyMs};
}

// ------------------------------------------------------------- handle rules

struct CallCase {
    const char* name;
    std::function<FtStatus(SimDevice&, FtHandle)> call;
};

std::uint8_t scratch[32];
std::uint32_t count;

const CallCase Calls[] = {
    {"SetBaudRate", [](SimDevice& d, FtHandle h) { return d.FT_SetBaudRate(h, 115200); }},
    {"SetDataCharacteristics",
     [](SimDevice& d, FtHandle h) { return d.FT_SetDataCharacteristics(h, 8, 0, 0); }},
    {"SetUSBParameters",
     [](SimDevice& d, FtHandle h) { return d.FT_SetUSBParameters(h, 4096, 4096); }},
    {"SetTimeouts", [](SimDevice& d, FtHandle h) { return d.FT_SetTimeouts(h, 100, 0); }},
    {"GetQueueStatus", [](SimDevice& d, FtHandle h) { return d.FT_GetQueueStatus(h, &count); }},
    {"Read", [](SimDevice& d, FtHandle h) { return d.FT_Read(h, scratch, 3, &count); }},
    {"Write", [](SimDevice& d, FtHandle h) { return d.FT_Write(h, "\xA5\x20\x00", 3, &count); }},
};

class HandleRules : public ::testing::TestWithParam<CallCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const CallCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(HandleRules, OpenHandleWorksStaleAndUnknownFail)
{
    SimDevice device(VirtualClock());
    FtHandle h = 0;
    ASSERT_EQ(device.FT_Open(0, &h), FtOk);
    EXPECT_EQ(GetParam().call(device, h), FtOk);
    EXPECT_EQ(GetParam().call(device, h + 1), FtInvalidHandle);
    ASSERT_EQ(device.FT_Close(h), FtOk);
    EXPECT_EQ(GetParam().call(device, h), FtInvalidHandle);

    FtHandle again = 0;
    ASSERT_EQ(device.FT_Open(0, &again), FtOk);
    EXPECT_NE(again, h) << "a fresh handle";
    EXPECT_EQ(GetParam().call(device, h), FtInvalidHandle) << "the old one stays stale";
}

TEST_P(HandleRules, PulledCableFailsWithIoError)
{
    SimDevice device(VirtualClock());
    FtHandle h = 0;
    ASSERT_EQ(device.FT_Open(0, &h), FtOk);
    device.SetAttached(false);
    EXPECT_EQ(GetParam().call(device, h), FtIoError);
    EXPECT_EQ(device.FT_Close(h), FtOk);
}

INSTANTIATE_TEST_SUITE_P(Calls, HandleRules, ::testing::ValuesIn(Calls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimDeviceOpen, MissingDeviceFailsTouchingNothing)
{
    SimDevice device(VirtualClock());
    device.SetAttached(false);
    FtHandle h = 0xDEAD;
    EXPECT_EQ(device.FT_Open(0, &h), FtDeviceNotFound);
    EXPECT_EQ(h, 0xDEADu);
    EXPECT_FALSE(device.IsOpen());

    device.SetAttached(true);
    EXPECT_EQ(device.FT_Open(1, &h), FtDeviceNotFound);
    EXPECT_EQ(h, 0xDEADu);
    ASSERT_EQ(device.FT_Open(0, &h), FtOk);
    FtHandle second = 0xBEEF;
    EXPECT_EQ(device.FT_Open(0, &second), FtDeviceNotOpened);
    EXPECT_EQ(second, 0xBEEFu);
    EXPECT_EQ(device.FT_Close(h), FtOk);
    EXPECT_EQ(device.FT_Close(h), FtInvalidHandle);
}

TEST(SimDeviceOpen, UsbLinkOpensAndCloses)
{
    SimDevice device(VirtualClock());
    UsbLink link(device);
    EXPECT_EQ(link.OpenLink(), FtOk);
    EXPECT_EQ(link.CloseLink(), FtOk);
    ReaderCommands reader(link);
    EXPECT_EQ(reader.ResetRf(), LinkError) << "stale handle after close";
}

// ------------------------------------------------------------------ timing

class SimLink : public ::testing::Test {
protected:
    explicit SimLink(SimDevice::Options options = VirtualClock()) : device_(options) {}
    void SetUp() override { ASSERT_EQ(link_.OpenLink(), FtOk); }

    SimDevice device_;
    UsbLink link_{device_};
    ReaderCommands reader_{link_};
};

TEST_F(SimLink, OnlySilenceCostsTheTimeout)
{
    device_.Board().PlaceCard(Ultralight);
    std::uint8_t atqa[2] = {};
    EXPECT_EQ(reader_.RequestCard(0x26, atqa), 0);
    EXPECT_EQ(atqa[0], 0x44);
    EXPECT_EQ(device_.WaitedMs(), 0u);

    EXPECT_EQ(reader_.RequestCard(0x26, atqa), 0x01) << "READY card dropped to IDLE by REQA";
    EXPECT_EQ(device_.WaitedMs(), 0u) << "a status-only answer is whole after its header";

    EXPECT_EQ(reader_.ResetRf(), 0) << "no data: the 3 bytes are the whole answer";
    EXPECT_EQ(device_.WaitedMs(), 0u);

    std::uint8_t sink[8] = {};
    std::uint32_t received = 0;
    EXPECT_EQ(link_.ReadWithTimeout(100, sink, 3, received), FtOk);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(device_.WaitedMs(), 100u) << "silence";
    EXPECT_EQ(device_.NowMs(), 100u);
}

TEST_F(SimLink, CommandsThroughTheLink)
{
    device_.Board().PlaceCard(Ultralight);
    std::uint8_t atqa[2] = {}, uid[8] = {}, uidLength = 0, sak = 0xFF;
    ASSERT_EQ(reader_.ActivateCard(0x40, atqa, uid, uidLength, sak), 0);
    EXPECT_EQ(uidLength, 7);
    EXPECT_EQ(sak, 0x00);
    EXPECT_EQ(uid[6], 0x66);

    const std::uint8_t abcd[4] = {'A', 'B', 'C', 'D'};
    EXPECT_EQ(reader_.WritePage(15, abcd), 0);
    std::uint8_t data[16] = {};
    ASSERT_EQ(reader_.ReadPages(15, data), 0);
    EXPECT_EQ(data[0], 'A');
    EXPECT_EQ(data[4], 0x04) << "wrapped to page 0";

    EXPECT_EQ(reader_.ReadPages(16, data), 0x0C);
    EXPECT_EQ(reader_.WriteConfigByte(0x1A8, 0x33), 0);
    std::uint8_t value = 0;
    EXPECT_EQ(reader_.ReadConfigByte(0x1A8, value), 0);
    EXPECT_EQ(value, 0x33);
    EXPECT_EQ(device_.WaitedMs(), 0u) << "every answer was whole, the status-only one too";
}

TEST_F(SimLink, UnaskedBytesAreReadAvailable)
{
    ASSERT_EQ(reader_.SendControlCommand(0xF0), 0);
    device_.Board().PlaceCard(Ultralight);
    std::uint8_t buffer[100] = {};
    std::uint32_t received = 0;
    ASSERT_EQ(link_.ReadAvailable(buffer, received), FtOk);
    EXPECT_EQ(std::string(buffer, buffer + received),
              "Mifare Ultralight UID: 04 11 22 33 44 55 66\r\n");
    ASSERT_EQ(link_.ReadAvailable(buffer, received), FtOk);
    EXPECT_EQ(received, 0u);
}

TEST_F(SimLink, BytesForAClosedPortAreDropped)
{
    const std::uint8_t hello[] = {'h', 'i'};
    ASSERT_EQ(link_.CloseLink(), FtOk);
    device_.Board().SendUnsolicited(hello);
    ASSERT_EQ(link_.OpenLink(), FtOk);
    std::uint8_t buffer[8] = {};
    std::uint32_t received = 99;
    ASSERT_EQ(link_.ReadAvailable(buffer, received), FtOk);
    EXPECT_EQ(received, 0u);
}

TEST_F(SimLink, PauseDropsAPartialRequestFrame)
{
    const std::uint8_t partial[] = {0xA5, 0x30};
    ASSERT_EQ(link_.WriteBytes(partial, 2), FtOk);
    std::uint8_t buffer[4] = {};
    std::uint32_t received = 0;
    ASSERT_EQ(link_.ReadWithTimeout(100, buffer, 3, received), FtOk);
    EXPECT_EQ(received, 0u);
    EXPECT_EQ(reader_.ResetRf(), 0) << "the pause dropped A5 30";
}

class WireTimeLink : public SimLink {
protected:
    WireTimeLink() : SimLink(VirtualClock(true, 16)) {}
};

TEST_F(WireTimeLink, AnswersArriveAfterWireTimeAndLatency)
{
    device_.Board().PlaceCard(Ultralight);
    std::uint8_t atqa[2] = {}, uid[8] = {}, uidLength = 0, sak = 0;
    ASSERT_EQ(reader_.ActivateCard(0x40, atqa, uid, uidLength, sak), 0);
    const auto activation = AnswerDelay(3, 15, std::chrono::milliseconds(16));
    EXPECT_EQ(device_.WaitedMs(), static_cast<std::uint64_t>(activation.count() / 1000)); // 17 ms

    ASSERT_EQ(reader_.ActivateCard(0x40, atqa, uid, uidLength, sak), 0x01);
    const auto statusOnly = AnswerDelay(3, 3, std::chrono::milliseconds(16));
    EXPECT_EQ(device_.WaitedMs(),
              static_cast<std::uint64_t>((activation + statusOnly).count() / 1000))
        << "a status-only answer costs its own wire time, not the timeout";
}

TEST(SimDeviceRealTime, SilenceWaitsTheTimeoutAnswersDoNot)
{
    SimDevice device; // real time
    UsbLink link(device);
    ReaderCommands reader(link);
    ASSERT_EQ(link.OpenLink(), FtOk);
    std::uint8_t atqa[2] = {};

    auto start = std::chrono::steady_clock::now();
    std::uint32_t received = 0;
    EXPECT_EQ(link.ReadWithTimeout(100, atqa, 2, received), FtOk);
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                    - start)
                  .count();
    EXPECT_GE(ms, 100);

    start = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.RequestCard(0x26, atqa), 0x01);
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                               - start)
             .count();
    EXPECT_LT(ms, 50) << "a status-only answer";

    device.Board().PlaceCard(Ultralight);
    start = std::chrono::steady_clock::now();
    EXPECT_EQ(reader.RequestCard(0x26, atqa), 0);
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                               - start)
             .count();
    EXPECT_LT(ms, 50);
}

} // namespace
