// The serial-port device, UsbLink and ReaderCommands against
// orvanta-reader-sim on its pseudo-terminal.
#include "link/ReaderCommands.h"
#include "link/SerialPortDevice.h"
#include "link/UsbLink.h"
#include "sim/ConsoleLines.h"
#include "sim/SimConsole.h"
#include "sim/tests/PrivateFolder.h"
#include "tests/support/ReaderSimProcess.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long long MsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string Hex(const std::uint8_t* bytes, std::size_t n)
{
    std::string text;
    char pair[4];
    for (std::size_t i = 0; i < n; ++i) {
        std::snprintf(pair, sizeof pair, i ? " %02X" : "%02X", bytes[i]);
        text += pair;
    }
    return text;
}

class ReaderSimEndToEnd : public ::testing::Test {
protected:
    // Starts the program with the arguments and opens the link on its pty.
    void Launch(const std::vector<std::string>& arguments)
    {
        ASSERT_TRUE(sim_.Start(arguments)) << ReaderSimProcess::ProgramPath();
        ASSERT_EQ(sim_.PtyPath().rfind("/dev/", 0), 0u) << sim_.PtyPath();
        device_ = std::make_unique<SerialPortDevice>(QString::fromStdString(sim_.PtyPath()));
        link_ = std::make_unique<UsbLink>(*device_);
        reader_ = std::make_unique<ReaderCommands>(*link_);
        ASSERT_EQ(link_->OpenLink(), FtOk);
    }
    void TearDown() override
    {
        if (link_)
            link_->CloseLink();
        if (sim_.Running()) {
            EXPECT_EQ(sim_.Stop(), 0);
        }
    }

    ReaderSimProcess sim_;
    std::unique_ptr<SerialPortDevice> device_;
    std::unique_ptr<UsbLink> link_;
    std::unique_ptr<ReaderCommands> reader_;
};

TEST_F(ReaderSimEndToEnd, FullActivationStepByStepAndInOneCommand)
{
    Launch({"--card", "ul:04A1B2C3D4E5F6"});
    ReaderCommands& r = *reader_;
    std::uint8_t atqa[2] = {}, part[4] = {}, sak = 0xFF;
    EXPECT_EQ(r.ResetRf(), 0);
    ASSERT_EQ(r.RequestCard(0x26, atqa), 0);
    EXPECT_EQ(Hex(atqa, 2), "44 00");
    ASSERT_EQ(r.Anticollision(0x93, part), 0);
    EXPECT_EQ(Hex(part, 4), "88 04 A1 B2");
    ASSERT_EQ(r.SelectCard(0x94, part, sak), 0);
    EXPECT_EQ(sak, 0x04);
    ASSERT_EQ(r.Anticollision(0x95, part), 0);
    EXPECT_EQ(Hex(part, 4), "C3 D4 E5 F6");
    ASSERT_EQ(r.SelectCard(0x96, part, sak), 0);
    EXPECT_EQ(sak, 0x00);
    EXPECT_EQ(r.HaltCard(), 0);

    std::uint8_t uid[8] = {}, uidLength = 0;
    ASSERT_EQ(r.ActivateCard(0x42, atqa, uid, uidLength, sak), 0);
    EXPECT_EQ(Hex(uid, 8), "04 A1 B2 C3 D4 E5 F6 00");
    EXPECT_EQ(uidLength, 7);
    EXPECT_EQ(sak, 0x00);

    std::vector<std::string> list;
    ASSERT_TRUE(sim_.Command("list", &list));
    EXPECT_EQ(list.front(), "ul 04 A1 B2 C3 D4 E5 F6 ATQA 44 00 SAK 00 ACTIVE");
}

TEST_F(ReaderSimEndToEnd, SixteenPageReadAndAWrite)
{
    Launch({"--card", "ul:04A1B2C3D4E5F6"});
    ReaderCommands& r = *reader_;
    std::uint8_t atqa[2] = {}, uid[8] = {}, uidLength = 0, sak = 0;
    ASSERT_EQ(r.ActivateCard(0x40, atqa, uid, uidLength, sak), 0);

    const std::uint8_t page = 9;
    const std::uint8_t data[4] = {'O', 'r', 'v', '!'};
    ASSERT_EQ(r.WritePage(page, data), 0);

    std::array<std::uint8_t, 64> memory{};
    for (std::uint8_t p = 0; p < 16; p += 4)
        ASSERT_EQ(r.ReadPages(p, std::span(memory).subspan(p * 4, 16)), 0) << int(p);
    EXPECT_EQ(Hex(memory.data(), 16), "04 A1 B2 9F C3 D4 E5 F6 04 48 00 00 00 00 00 00");
    EXPECT_EQ(Hex(memory.data() + 36, 4), "4F 72 76 21");
    for (std::size_t i = 16; i < 64; ++i) {
        if (i / 4 != page) {
            EXPECT_EQ(memory[i], 0) << i;
        }
    }
}

// Every --card card of the Ultralight family gets the URI record (and the
// EV1 a capability container); the demo cards keep what they had.
TEST_F(ReaderSimEndToEnd, NdefUriGoesIntoTheCardCards)
{
    Launch({"--demo", "--card", "ntag213", "--card", "ulev1-41", "--ndef-uri",
            "https://www.orvanta.example/door"});
    ReaderCommands& r = *reader_;
    // Pages 3 to 10 of each Ultralight, by UID, in the order the poll finds them.
    std::vector<std::pair<std::string, std::string>> pages;
    std::uint8_t atqa[2] = {}, uid[8] = {}, uidLength = 0, sak = 0;
    for (std::uint8_t code = 0x42; r.ActivateCard(code, atqa, uid, uidLength, sak) == 0;
         code = 0x40) {
        if (uidLength == 7) {
            std::array<std::uint8_t, 32> memory{};
            ASSERT_EQ(r.ReadPages(3, std::span(memory).first(16)), 0);
            ASSERT_EQ(r.ReadPages(7, std::span(memory).last(16)), 0);
            pages.emplace_back(Hex(uid, 7), Hex(memory.data(), memory.size()));
        }
        ASSERT_EQ(r.HaltCard(), 0);
        ASSERT_LT(pages.size(), 4u) << "the poll goes round";
    }
    // 03 19: the message TLV; D1 01 15 55 02: a URI record of 21 bytes, "https://www.".
    const std::string tlv = "03 19 D1 01 15 55 02 6F 72 76 61 6E 74 61 2E 65 78 61 6D 70 "
                            "6C 65 2F 64 6F 6F 72 FE";
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].first, "04 11 22 33 44 55 66") << "the demo Ultralight";
    EXPECT_EQ(pages[0].second.substr(0, 17), "00 00 00 00 4F 72");
    EXPECT_EQ(pages[1].first, "04 13 22 33 44 55 66");
    EXPECT_EQ(pages[1].second, "E1 10 12 00 " + tlv);
    EXPECT_EQ(pages[2].first, "04 41 22 33 44 55 66");
    EXPECT_EQ(pages[2].second, "E1 10 10 00 " + tlv);
}

TEST_F(ReaderSimEndToEnd, ConfigurationReadSequenceOf183Bytes)
{
    // An image with a known byte at every address, loaded from a file.
    const sim::test::PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = dir / "board.eeprom";
    std::array<std::uint8_t, 512> image{};
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<std::uint8_t>(a * 13 + 5);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), image.size());
    Launch({"--eeprom", path});

    ReaderCommands& r = *reader_;
    ASSERT_EQ(r.SendControlCommand(0xF3), 0);
    std::vector<std::uint16_t> addresses;
    for (std::uint16_t a = 264; a < 344; ++a)
        addresses.push_back(a);
    const std::uint16_t lines[6] = {344, 360, 408, 424, 376, 392};
    for (std::uint16_t k = 0; k < 16; ++k) {
        for (std::uint16_t line : lines)
            addresses.push_back(static_cast<std::uint16_t>(line + k));
    }
    for (std::uint16_t line : lines)
        addresses.push_back(line);
    addresses.push_back(256);
    ASSERT_EQ(addresses.size(), 183u);

    const auto start = Clock::now();
    for (std::uint16_t a : addresses) {
        std::uint8_t value = 0;
        ASSERT_EQ(r.ReadConfigByte(a, value), 0) << a;
        EXPECT_EQ(value, image[a]) << a;
    }
    const long long ms = MsSince(start);
    EXPECT_EQ(r.SendControlCommand(0xF3), 0);
    std::printf("183 configuration reads over the pty: %lld ms\n", ms);
}

TEST_F(ReaderSimEndToEnd, NeitherAStatusOnlyNorAFullAnswerWaitsForTheTimeout)
{
    Launch({});
    std::uint8_t atqa[2] = {0x12, 0x34};
    const auto start = Clock::now();
    EXPECT_EQ(reader_->RequestCard(0x26, atqa), 0x01);
    EXPECT_LT(MsSince(start), 50) << "a status-only answer is whole after its header";
    EXPECT_EQ(Hex(atqa, 2), "12 34") << "untouched";

    ASSERT_TRUE(sim_.Command("place 1k"));
    const auto fast = Clock::now();
    EXPECT_EQ(reader_->RequestCard(0x26, atqa), 0);
    EXPECT_LT(MsSince(fast), 50) << "a full answer returns when its last byte is in";
}

TEST_F(ReaderSimEndToEnd, EepromImagePersistsBetweenRuns)
{
    const sim::test::PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    const std::string path = dir / "board.eeprom";
    Launch({"--eeprom", path});
    ASSERT_EQ(reader_->WriteConfigByte(0x100, 0xA5), 0);
    ASSERT_EQ(reader_->WriteConfigByte(0x1B7, 0x42), 0);
    link_->CloseLink();
    ASSERT_EQ(sim_.Stop(), 0);
    ASSERT_EQ(std::filesystem::file_size(path), 512u);

    Launch({"--eeprom", path});
    std::uint8_t value = 0;
    ASSERT_EQ(reader_->ReadConfigByte(0x1B7, value), 0);
    EXPECT_EQ(value, 0x42);
    std::vector<std::string> lcd;
    ASSERT_TRUE(sim_.Command("lcd", &lcd));
    EXPECT_EQ(lcd.at(3), "mode access control") << "the mode flag starts the demo";
}

// A link to the image stays a link, and a link planted at the name the image
// was once saved through leads nowhere.
TEST_F(ReaderSimEndToEnd, EepromWritesGoThroughALinkAndNoPlantedOne)
{
    const sim::test::PrivateFolder dir;
    ASSERT_TRUE(dir.Made());
    std::filesystem::create_directory(dir / "images");
    std::ofstream(dir / "victim") << "precious";
    std::filesystem::create_symlink("images/board.eeprom", dir / "link");
    std::filesystem::create_symlink("../victim", dir / "images/board.eeprom.tmp");
    std::filesystem::create_symlink("victim", dir / "link.tmp");

    Launch({"--eeprom", dir / "link"});
    ASSERT_EQ(reader_->WriteConfigByte(0x1B7, 0x42), 0);
    link_->CloseLink();
    ASSERT_EQ(sim_.Stop(), 0);

    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));
    std::ifstream victim(dir / "victim");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
    std::ifstream image(dir / "images/board.eeprom", std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(image), {});
    ASSERT_EQ(bytes.size(), 512u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0x1B7]), 0x42);
}

TEST_F(ReaderSimEndToEnd, TerminalModeTextAndUnaskedBytesArrive)
{
    Launch({});
    ASSERT_EQ(reader_->SendControlCommand(0xF0), 0);
    ASSERT_TRUE(sim_.Command("place 1k"));
    ASSERT_TRUE(sim_.Command("send 48 69 0D 0A"));

    std::string received;
    const std::string expected = "Mifare Classic 1K UID: 1A 2B 3C 4D\r\nHi\r\n";
    const auto start = Clock::now();
    while (received.size() < expected.size() && MsSince(start) < 2000) {
        std::uint8_t buffer[256];
        std::uint32_t n = 0;
        ASSERT_EQ(link_->ReadAvailable(buffer, n), FtOk);
        received.append(buffer, buffer + n);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(received, expected);
}

TEST_F(ReaderSimEndToEnd, StreamDeliversThePatternAtItsRate)
{
    Launch({});
    const auto start = Clock::now();
    ASSERT_TRUE(sim_.Command("stream 20000 0.25"));
    std::string received;
    while (received.size() < 5000 && MsSince(start) < 3000) {
        std::uint8_t buffer[4096];
        std::uint32_t n = 0;
        ASSERT_EQ(link_->ReadAvailable(buffer, n), FtOk);
        received.append(buffer, buffer + n);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const long long ms = MsSince(start);
    ASSERT_EQ(received.size(), 5000u);
    EXPECT_GE(ms, 200) << "20000 bytes a second for a quarter of a second";
    for (std::size_t i = 0; i < received.size(); ++i) {
        ASSERT_EQ(static_cast<std::uint8_t>(received[i]), sim::StreamPatternByte(i)) << i;
    }
    ASSERT_TRUE(sim_.Command("list"));
    ASSERT_FALSE(sim_.Notes().empty());
    EXPECT_EQ(sim_.Notes().back(), "# stream done 5000 bytes");
}

// Nobody reads the port: the board's 1 MiB send buffer fills and the rest of
// the stream is dropped, and said to be.
TEST_F(ReaderSimEndToEnd, StreamIntoAFullBufferCountsWhatItDropped)
{
    ASSERT_TRUE(sim_.Start({}));
    ASSERT_TRUE(sim_.Command("stream 100000000 0.5"));
    const auto start = Clock::now();
    while (sim_.Notes().empty() && MsSince(start) < 20000) {
        ASSERT_TRUE(sim_.Command("list"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_EQ(sim_.Notes().size(), 1u);
    unsigned long long queued = 0, dropped = 0;
    ASSERT_EQ(std::sscanf(sim_.Notes().back().c_str(), "# stream done %llu bytes, %llu dropped",
                          &queued, &dropped),
              2)
        << sim_.Notes().back();
    EXPECT_EQ(queued + dropped, 50'000'000u);
    EXPECT_GE(queued, 1u << 20);
    EXPECT_GT(dropped, 0u);
}

// A line past the bound is answered once and not run, even in part; CR LF
// line ends are taken.
TEST_F(ReaderSimEndToEnd, OverlongConsoleLineIgnoredAndCrLfTaken)
{
    ASSERT_TRUE(sim_.Start({}));
    ASSERT_TRUE(sim_.SendLine("text " + std::string(1'000'000, 'a') + "\\n"));
    EXPECT_EQ(sim_.ReadLine(), sim::ConsoleLines::TooLongReply());
    std::vector<std::string> reply;
    ASSERT_TRUE(sim_.Command("lcd\r", &reply));
    EXPECT_EQ(reply.at(3), "mode standby");
    ASSERT_TRUE(sim_.Command("place ul\r"));
    ASSERT_TRUE(sim_.Command("list\r", &reply));
    EXPECT_EQ(reply.front(), "ul 04 11 22 33 44 55 66 ATQA 44 00 SAK 00 IDLE");
}

TEST_F(ReaderSimEndToEnd, PulledCableFailsTheLink)
{
    Launch({"--card", "ul"});
    EXPECT_EQ(reader_->ResetRf(), 0);
    sim_.Kill();
    const ReaderResult result = reader_->ResetRf();
    EXPECT_TRUE(result == LinkError || result == FrameError) << result;
}

TEST_F(ReaderSimEndToEnd, WireTimeEmulationSlowsTheExchange)
{
    Launch({"--card", "ul", "--wire-time", "--latency", "16"});
    std::uint8_t atqa[2] = {}, uid[8] = {}, uidLength = 0, sak = 0;
    const auto start = Clock::now();
    ASSERT_EQ(reader_->ActivateCard(0x42, atqa, uid, uidLength, sak), 0);
    const long long ms = MsSince(start);
    EXPECT_GE(ms, 17) << "1.6 ms of wire time plus 16 ms latency";
    EXPECT_LT(ms, 100);
}

} // namespace
