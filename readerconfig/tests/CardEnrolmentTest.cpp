// Several cards at once into the UID list of the in-process board: all or
// none when the list runs out of slots, a card given twice taken once.
#include "sim/ReaderBoard.h"
#include "sim/SimDevice.h"

#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "readerconfig/CardEnrolment.h"
#include "tests/support/UidSlots.h"

#include <gtest/gtest.h>

namespace {
struct Board {
    SimDevice device{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    UsbLink link{device};
    ReaderCommands reader{link};

    Board() { EXPECT_EQ(link.OpenLink(), FtOk); }
    void Fill(int count)
    {
        for (int n = 1; n <= count; ++n)
            uidslots::WriteSlot(device.Board().Eeprom(), n,
                                {static_cast<std::uint8_t>(n), 0, 0, 0, 0, 0, 0, 0});
    }
    ByteBuffer Slot(int n) const { return uidslots::ReadSlot(device.Board().Eeprom(), n); }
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

// A slot reads as one long UID only behind the cascade tag 88h (ISO/IEC
// 14443-3, 6.5.4): a 7-byte UID is stored so, and then is told apart from a
// 4-byte UID with its first four bytes and from a 7-byte UID that shares
// them. A 4-byte UID takes the slot's first four bytes.
TEST(CardEnrolment, EachUidIsStoredAsTheSlotTableReadsItBack)
{
    const ByteBuffer longUid{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66};
    const ByteBuffer sameStart{0x04, 0x13, 0x22, 0x33, 0x99, 0x99, 0x99};
    const ByteBuffer shortUid{0x04, 0x11, 0x22, 0x33};
    struct Case {
        const char* what;
        std::vector<ByteBuffer> uids;
        int added;
        std::vector<ByteBuffer> after; // slots 1, 2, ... afterwards
    };
    const Case cases[] = {
        {"a 7-byte UID", {longUid}, 1, {{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}}},
        {"a 4-byte UID", {shortUid}, 1, {{0x04, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0xFF}}},
        {"a 7-byte UID twice",
         {longUid, longUid},
         1,
         {{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}, ByteBuffer(8, 0xFF)}},
        {"three UIDs that share their first bytes",
         {longUid, shortUid, sameStart},
         3,
         {{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66},
          {0x04, 0x11, 0x22, 0x33, 0xFF, 0xFF, 0xFF, 0xFF},
          {0x88, 0x04, 0x13, 0x22, 0x33, 0x99, 0x99, 0x99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        const Enrolment enrolment = AddCardsToUidList(board.reader, c.uids, {});
        EXPECT_EQ(enrolment.result, EnrolmentResult::Added);
        EXPECT_EQ(enrolment.added, c.added);
        for (std::size_t n = 0; n < c.after.size(); ++n)
            EXPECT_EQ(board.Slot(static_cast<int>(n) + 1), c.after[n]) << "slot " << n + 1;
    }
}

TEST(CardEnrolment, TheCardInTheFieldOrNone)
{
    Board board;
    const std::uint64_t writes = board.device.Board().Eeprom().WriteCount();
    const Enrolment none = EnrolCardInField(board.reader, {});
    EXPECT_EQ(none.result, EnrolmentResult::NoCard);
    EXPECT_NE(none.activation, 0);
    EXPECT_EQ(board.device.Board().Eeprom().WriteCount(), writes);

    board.device.Board().PlaceCard(
        sim::MakeCard(sim::CardKind::Ultralight, {0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    const Enrolment enrolled = EnrolCardInField(board.reader, {});
    EXPECT_EQ(enrolled.result, EnrolmentResult::Added);
    EXPECT_EQ(enrolled.fieldUid, (ByteBuffer{0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
    EXPECT_EQ(board.Slot(1), (ByteBuffer{0x88, 0x04, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66}));
}
