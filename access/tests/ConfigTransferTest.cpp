// The configuration transfers over the scripted board, without a window:
// what goes on the wire, in which order, what comes back and the progress.
#include "readerconfig/ConfigTransfer.h"
#include "access/tests/ConfigReadOrder.h"
#include "access/tests/EepromBoard.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "tests/support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr std::uint8_t ReadCmd = 0xF6;
constexpr std::uint8_t WriteCmd = 0xF5;
constexpr std::uint8_t ControlF3 = 0xF3;

ByteBuffer Bytes(const std::string& text)
{
    return ByteBuffer(text.begin(), text.end());
}

std::vector<int> UpToInSteps(int last, int step)
{
    std::vector<int> values;
    for (int v = 0; v <= last; v += step)
        values.push_back(v);
    return values;
}
} // namespace

class ConfigTransferTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    EepromBoard board{device};
    UsbLink link{device};
    ReaderCommands reader{link};
    std::vector<int> progress;

    void SetUp() override
    {
        ASSERT_EQ(link.OpenLink(), FtOk);
        board.ClearRequests();
    }
    TransferProgress Progress()
    {
        return [this](int percent) { progress.push_back(percent); };
    }
    // The (address, value) of every EEPROM write, in order.
    std::vector<std::pair<int, int>> Writes() const
    {
        std::vector<std::pair<int, int>> out;
        for (const EepromBoard::Request& r : board.requests)
            if (r.command == WriteCmd)
                out.emplace_back(r.address, r.value);
        return out;
    }
};

TEST_F(ConfigTransferTest, AFullReadIs183ReadsInTheGivenOrderThenOneF3)
{
    board.Put(264, {0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    board.Put(272, {0x04, 0xA1, 0xB2, 0xC3, 0x00, 0x11, 0x22, 0x33});
    board.Put(280, {0xFF, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6});
    board.Put(344, Bytes("ABCDEFGHI       "));
    board.Put(360, Bytes("\xFF"
                         "Old text here.."));
    board.Put(408, Bytes("Unauthorized!!!!"));
    board.Put(256, {0xA5});

    const ConfigRead read = ReadConfiguration(reader, Progress());

    ASSERT_EQ(board.requests.size(), 184u);
    EXPECT_EQ(board.AddressesOf(ReadCmd), FullReadOrder());
    EXPECT_EQ(board.requests.back().command, ControlF3);
    EXPECT_EQ(progress, UpToInSteps(100, 10));

    EXPECT_TRUE(read.uidListComplete);
    EXPECT_EQ(read.uids[0], (ByteBuffer{0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
    EXPECT_EQ(read.uids[1], (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3}));
    for (std::size_t slot = 2; slot < read.uids.size(); ++slot)
        EXPECT_TRUE(read.uids[slot].empty()) << slot;

    const struct {
        int address;
        ByteBuffer text;
        bool defaultText;
    } lines[] = {
        {344, Bytes("ABCDEFGHI       "), false},
        {360,
         Bytes("\xFF"
               "Old text here.."),
         true},
        {408, Bytes("Unauthorized!!!!"), false},
        {424, ByteBuffer(16, 0xFF), true},
        {376, ByteBuffer(16, 0xFF), true},
        {392, ByteBuffer(16, 0xFF), true},
    };
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        SCOPED_TRACE(lines[i].address);
        EXPECT_EQ(read.lines[i].address, lines[i].address);
        EXPECT_EQ(read.lines[i].text, lines[i].text);
        EXPECT_EQ(read.lines[i].defaultText, lines[i].defaultText);
    }
    EXPECT_TRUE(read.modeActive);
}

TEST_F(ConfigTransferTest, OnlyModeFlagA5ReadsAsActive)
{
    for (const auto& [flag, active] :
         {std::pair{0xA5, true}, {0xFF, false}, {0x00, false}, {0x5A, false}}) {
        SCOPED_TRACE(flag);
        board.Put(256, {static_cast<std::uint8_t>(flag)});
        EXPECT_EQ(ReadConfiguration(reader, {}).modeActive, active);
    }
}

// Nothing after the failed byte is read or sent: no text, no checks, no F3.
TEST_F(ConfigTransferTest, AFailedUidByteEndsTheReadAtOnce)
{
    board.Put(264, {0x04, 0xA1, 0xB2, 0xC3});
    board.Put(280, {0x88, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    board.Put(344, Bytes("User text       "));
    board.Put(256, {0xA5});
    const struct {
        int failing;
        std::vector<int> progress;
        std::size_t slot2Bytes;
    } cases[] = {
        {264, {0}, 0},
        {285, {0, 10, 20}, 5},
        {343, UpToInSteps(90, 10), 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        board.ClearRequests();
        board.failingReads = {c.failing};
        progress.clear();
        const ConfigRead read = ReadConfiguration(reader, Progress());

        const std::vector<int> order = FullReadOrder();
        const auto readsUpToFailure = static_cast<std::size_t>(c.failing - 264 + 1);
        EXPECT_EQ(board.AddressesOf(ReadCmd),
                  std::vector<int>(order.begin(),
                                   order.begin() + static_cast<std::ptrdiff_t>(readsUpToFailure)));
        EXPECT_EQ(board.Count(ControlF3), 0);
        EXPECT_EQ(progress, c.progress);

        EXPECT_FALSE(read.uidListComplete);
        EXPECT_EQ(read.uids[0],
                  c.failing > 271 ? (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3}) : ByteBuffer());
        EXPECT_EQ(read.uids[2], ByteBuffer(board.eeprom.begin() + 280,
                                           board.eeprom.begin() + 280
                                               + static_cast<std::ptrdiff_t>(c.slot2Bytes)));
        for (const DisplayLineRead& line : read.lines) {
            EXPECT_TRUE(line.text.empty());
            EXPECT_FALSE(line.defaultText.has_value());
        }
        EXPECT_FALSE(read.modeActive);
    }
}

TEST_F(ConfigTransferTest, FailedLaterReadsLeaveOutTheirByteOnly)
{
    board.Put(344, Bytes("ABCDEFGHIJKLMNOP"));
    board.Put(360, Bytes("\xFF"
                         "ine two        "));
    board.Put(256, {0xA5});
    // Ordinals: 0..79 UID pass, 80..175 text pass (k * 6 + line), 176..181
    // the default-text check, 182 the mode flag.
    board.failingReadOrdinals = {80 + 6 * 3, 176 + 1, 182};
    const ConfigRead read = ReadConfiguration(reader, Progress());

    EXPECT_EQ(board.Count(ReadCmd), 183);
    EXPECT_EQ(board.requests.back().command, ControlF3);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(read.uidListComplete);
    EXPECT_EQ(read.lines[0].text, Bytes("ABCEFGHIJKLMNOP"));
    EXPECT_EQ(read.lines[0].defaultText, false);
    EXPECT_EQ(read.lines[1].text, Bytes("\xFF"
                                        "ine two        "));
    EXPECT_FALSE(read.lines[1].defaultText.has_value());
    EXPECT_FALSE(read.modeActive);
}

// A UID from byte 0 with its own bytes (at most eight), a free slot as eight
// 0xFF, then F3; the bytes behind a short UID are left alone.
TEST_F(ConfigTransferTest, TheUidListIsWrittenSlotBySlotThenF3)
{
    board.Put(264, {0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44});
    UidSlots uids;
    uids[0] = ByteBuffer{0x04, 0xA1, 0xB2, 0xC3};
    uids[2] = ByteBuffer{0x88, 0x04, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6};
    uids[3] = ByteBuffer{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uids[4] = ByteBuffer{}; // a text without a whole byte: nothing written

    ASSERT_TRUE(WriteUidList(reader, uids, Progress()));

    std::vector<std::pair<int, int>> expected;
    for (std::size_t slot = 0; slot < uids.size(); ++slot) {
        const int base = 264 + 8 * static_cast<int>(slot);
        const ByteBuffer bytes = uids[slot] ? *uids[slot] : ByteBuffer(8, 0xFF);
        for (std::size_t j = 0; j < std::min<std::size_t>(bytes.size(), 8); ++j)
            expected.emplace_back(base + static_cast<int>(j), bytes[j]);
    }
    EXPECT_EQ(Writes(), expected);
    EXPECT_EQ(board.Commands().back(), ControlF3);
    EXPECT_EQ(board.Count(ControlF3), 1);
    EXPECT_EQ(progress, UpToInSteps(100, 10));
    EXPECT_EQ(board.Get(264, 8), (ByteBuffer{0x04, 0xA1, 0xB2, 0xC3, 0x11, 0x22, 0x33, 0x44}));
}

TEST_F(ConfigTransferTest, AFailedUidWriteEndsTheListWithoutF3)
{
    board.failingWrites = {264 + 8 * 2 + 1};
    UidSlots uids;
    EXPECT_FALSE(WriteUidList(reader, uids, Progress()));
    EXPECT_EQ(Writes().size(), 8u * 2 + 2);
    EXPECT_EQ(Writes().back().first, 281);
    EXPECT_EQ(board.Count(ControlF3), 0);
    EXPECT_EQ(progress, (std::vector<int>{0, 10, 20}));
}

TEST_F(ConfigTransferTest, ADisplayLineIsSixteenBytesPaddedWithSpaces)
{
    const struct {
        const char* what;
        ByteBuffer text;
        ByteBuffer stored;
    } cases[] = {
        {"short", Bytes("Hello"), Bytes("Hello           ")},
        {"empty", {}, Bytes("                ")},
        {"full", Bytes("ABCDEFGHIJKLMNOP"), Bytes("ABCDEFGHIJKLMNOP")},
        {"longer", Bytes("ABCDEFGHIJKLMNOPQR"), Bytes("ABCDEFGHIJKLMNOP")},
        {"8-bit",
         {0xE9, 0x00, 0xFF},
         {0xE9, 0x00, 0xFF, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20,
          0x20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        board.ClearRequests();
        progress.clear();
        board.Erase();
        ASSERT_TRUE(WriteDisplayLine(reader, ConfigImage::UnauthorizedLine1, c.text, Progress()));
        EXPECT_EQ(board.AddressesOf(WriteCmd), [] {
            std::vector<int> addresses;
            for (int a = 408; a < 424; ++a)
                addresses.push_back(a);
            return addresses;
        }());
        EXPECT_EQ(board.Get(408, 16), c.stored);
        EXPECT_EQ(board.Count(ControlF3), 0);
        EXPECT_EQ(progress, (std::vector<int>{0, 6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75, 81,
                                              87, 93, 100}));
    }
}

TEST_F(ConfigTransferTest, AFailedLineByteEndsTheLine)
{
    board.failingWrites = {344 + 3};
    EXPECT_FALSE(
        WriteDisplayLine(reader, ConfigImage::CardPollingLine1, Bytes("Hello"), Progress()));
    EXPECT_EQ(board.AddressesOf(WriteCmd), (std::vector<int>{344, 345, 346, 347}));
    EXPECT_EQ(progress, (std::vector<int>{0, 6, 12, 18}));
}
