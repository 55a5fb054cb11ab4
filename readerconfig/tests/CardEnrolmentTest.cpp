// Several cards at once into the UID list of the in-process board: all or
// none when the list runs out of slots, a card given twice taken once.
#include "sim/SimDevice.h"

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "readerconfig/CardEnrolment.h"

#include <gtest/gtest.h>

namespace {
constexpr int FirstSlot = 264; // slot n at 264 + 8 * (n - 1), eight bytes

struct Board {
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    UsbLink link{device};
    ReaderCommands reader{link};

    Board() { EXPECT_EQ(link.OpenLink(), FtOk); }
    void Fill(int count)
    {
        for (int n = 1; n <= count; ++n)
            for (int j = 0; j < 8; ++j)
                device.Board().Eeprom().Write(FirstSlot + 8 * (n - 1) + j,
                                              j == 0 ? static_cast<std::uint8_t>(n) : 0);
    }
    ByteBuffer Slot(int n) const
    {
        ByteBuffer bytes;
        for (int j = 0; j < 8; ++j)
            bytes.push_back(device.Board().Eeprom().Read(FirstSlot + 8 * (n - 1) + j));
        return bytes;
    }
};
} // namespace

TEST(CardEnrolment, AllOrNoneAndEachCardOnce)
{
    const ByteBuffer a{0xA1, 0xA2, 0xA3, 0xA4}, b{0xB1, 0xB2, 0xB3, 0xB4};
    {
        Board board;
        board.Fill(9); // one slot left for two new cards
        const std::uint64_t writes = board.device.Board().Eeprom().WriteCount();
        const Enrolment enrolment = AddCardsToUidList(board.reader, {a, b}, {});
        EXPECT_EQ(enrolment.result, EnrolmentResult::ListFull);
        EXPECT_EQ(enrolment.added, 0);
        EXPECT_EQ(board.device.Board().Eeprom().WriteCount(), writes);
    }
    {
        Board board;
        board.Fill(8);
        const Enrolment enrolment = AddCardsToUidList(board.reader, {a, b, a}, {});
        EXPECT_EQ(enrolment.result, EnrolmentResult::Added);
        EXPECT_EQ(enrolment.added, 2);
        EXPECT_EQ(enrolment.alreadyListed, 1);
        EXPECT_EQ(board.Slot(9), (ByteBuffer{0xA1, 0xA2, 0xA3, 0xA4, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(board.Slot(10), (ByteBuffer{0xB1, 0xB2, 0xB3, 0xB4, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(board.Slot(8), (ByteBuffer{8, 0, 0, 0, 0, 0, 0, 0}));
    }
    // A UID whose first byte marks a free slot would read back as none.
    Board board;
    EXPECT_EQ(AddCardsToUidList(board.reader, {{0xFF, 0x01, 0x02, 0x03}}, {}).added, 0);
    EXPECT_EQ(board.Slot(1), ByteBuffer(8, 0xFF));
}
