// One pass through the field over the scripted device, without a window:
// the activation and halt order, the cards found and how the pass ended.
#include "cards/CardPoll.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "polling/tests/ReaderAnswers.h"
#include "tests/support/ScriptedDevice.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr std::uint8_t ResetActivate = 0x42;
constexpr std::uint8_t Activate = 0x40;
constexpr std::uint8_t Halt = 0x50;

// The card as the pass hands it on: 3 ATQA bytes and 9 UID bytes, zero-padded.
FoundCard Found(const TestCard& card)
{
    FoundCard found{ByteBuffer(3, 0), ByteBuffer(9, 0), card.uidLength, card.sak};
    std::copy(card.atqa.begin(), card.atqa.end(), found.atqa.begin());
    std::copy(card.uid.begin(), card.uid.end(), found.uid.begin());
    return found;
}

std::string EndName(PollEnd end)
{
    switch (end) {
    case PollEnd::NoFurtherCard:
        return "no further card";
    case PollEnd::CardAnsweredAgain:
        return "card answered again";
    case PollEnd::CardLimit:
        return "card limit";
    }
    return "?";
}

const TestCard LongUid{{0x04, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8}, 200, 0x08};
} // namespace

void PrintTo(const FoundCard& card, std::ostream* os)
{
    *os << "card with UID length " << int(card.uidLength) << ", SAK " << int(card.sak);
}

class CardPollTest : public ::testing::Test {
protected:
    ScriptedDevice device;
    UsbLink link{device};
    ReaderCommands reader{link};

    void SetUp() override
    {
        ASSERT_EQ(link.OpenLink(), FtOk);
        device.ClearRecords();
    }
    std::vector<std::uint8_t> Commands() const { return CommandsOf(device.Writes()); }
};

TEST_F(CardPollTest, APassActivatesHaltsAndEndsAsTheFieldAnswers)
{
    const struct {
        const char* what;
        std::vector<ByteBuffer> answers;
        std::vector<std::uint8_t> commands;
        std::vector<FoundCard> cards;
        PollEnd end;
        ReaderResult failure;
    } cases[] = {
        {"empty field", {StatusOnly(0x01)}, {ResetActivate}, {}, PollEnd::NoFurtherCard, 0x01},
        {"silent reader", {{}}, {ResetActivate}, {}, PollEnd::NoFurtherCard, FrameError},
        {"three cards",
         {ActivationAnswer(Mifare1K), Ack(), ActivationAnswer(Ultralight), Ack(),
          ActivationAnswer(Mifare4K), Ack(), StatusOnly(0x0B)},
         {ResetActivate, Halt, Activate, Halt, Activate, Halt, Activate},
         {Found(Mifare1K), Found(Ultralight), Found(Mifare4K)},
         PollEnd::NoFurtherCard,
         0x0B},
        {"failed halt is ignored",
         {ActivationAnswer(Mifare1K), StatusOnly(0x01), ActivationAnswer(Ultralight), Ack(), {}},
         {ResetActivate, Halt, Activate, Halt, Activate},
         {Found(Mifare1K), Found(Ultralight)},
         PollEnd::NoFurtherCard,
         FrameError},
        {"uid length above eight is passed on",
         {ActivationAnswer(LongUid), Ack(), StatusOnly(0x01)},
         {ResetActivate, Halt, Activate},
         {Found(LongUid)},
         PollEnd::NoFurtherCard,
         0x01},
        {"card ignores its halt",
         {ActivationAnswer(Mifare1K), Ack(), ActivationAnswer(Mifare1K)},
         {ResetActivate, Halt, Activate},
         {Found(Mifare1K)},
         PollEnd::CardAnsweredAgain,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        device.ClearRecords();
        for (const ByteBuffer& answer : c.answers)
            device.QueueAnswer(answer);
        const PollPass pass = PollField(reader, 16);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_EQ(pass.cards, c.cards);
        EXPECT_EQ(EndName(pass.end), EndName(c.end));
        EXPECT_EQ(pass.failure, c.failure);
        EXPECT_EQ(device.Writes().front(), (ByteBuffer{0xA5, ResetActivate, 0x00}));
    }
}

TEST_F(CardPollTest, AFieldThatNeverRunsDryStopsAtTheCardLimit)
{
    int n = 0;
    device.SetResponder([&n](const ByteBuffer& request) {
        if (request.size() > 1 && (request[1] == Activate || request[1] == ResetActivate))
            return ActivationAnswer(
                {{0x04, 0x00}, {0xC0, 0x00, 0x00, static_cast<std::uint8_t>(n++)}, 4, 0x08});
        return Ack();
    });
    const PollPass pass = PollField(reader, 5);

    std::vector<std::uint8_t> expected{ResetActivate, Halt};
    for (int card = 1; card < 5; ++card) {
        expected.push_back(Activate);
        expected.push_back(Halt);
    }
    EXPECT_EQ(Commands(), expected);
    ASSERT_EQ(pass.cards.size(), 5u);
    EXPECT_EQ(pass.cards.back().uid, (ByteBuffer{0xC0, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0}));
    EXPECT_EQ(EndName(pass.end), EndName(PollEnd::CardLimit));
}

// Cards told apart by the UID bytes a line shows: two cards whose answers
// differ only beyond their reported length count as one card answering twice.
TEST_F(CardPollTest, OnlyTheReportedUidBytesTellCardsApart)
{
    const TestCard first{{0x04, 0x00}, {0x1A, 0x2B, 0x3C, 0x4D, 0x01}, 4, 0x08};
    const TestCard sameShown{{0x44, 0x00}, {0x1A, 0x2B, 0x3C, 0x4D, 0x02}, 4, 0x00};
    const TestCard longer{{0x44, 0x00}, {0x1A, 0x2B, 0x3C, 0x4D, 0x02}, 5, 0x00};

    device.QueueAnswer(ActivationAnswer(first));
    device.QueueAnswer(Ack());
    device.QueueAnswer(ActivationAnswer(sameShown));
    EXPECT_EQ(EndName(PollField(reader, 16).end), EndName(PollEnd::CardAnsweredAgain));

    device.QueueAnswer(ActivationAnswer(first));
    device.QueueAnswer(Ack());
    device.QueueAnswer(ActivationAnswer(longer));
    device.QueueAnswer(Ack());
    device.QueueAnswer(StatusOnly(0x01));
    const PollPass pass = PollField(reader, 16);
    EXPECT_EQ(pass.cards.size(), 2u);
    EXPECT_EQ(EndName(pass.end), EndName(PollEnd::NoFurtherCard));
}
