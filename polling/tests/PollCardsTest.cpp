// One tick of the poll over the scripted device: the exact activation and
// halt sequence, the list it leaves, and the ticks that must stop early.
#include "polling/tests/ShowCardsFixture.h"

namespace {
const QString Line1K = QStringLiteral("Philips Mifare 1K      UID: 1A 2B 3C 4D ");
const QString LineUltralight =
    QStringLiteral("Philips Mifare Ultra Light      UID: 04 11 22 33 44 55 66 ");
const QString Line4K = QStringLiteral("Philips Mifare 4K      UID: DE AD BE EF ");

// The list as the text box shows it: one line per card, each ended.
QString Lines(std::initializer_list<QString> lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

// Every activation answered by the card the factory makes for it; every other
// request acknowledged.
template <typename MakeCard>
auto FieldThatNeverRunsDry(MakeCard makeCard)
{
    return [makeCard, n = 0](const ByteBuffer& request) mutable {
        if (request.size() > 1 && (request[1] == 0x40 || request[1] == 0x42))
            return ActivationAnswer(makeCard(n++));
        return Ack();
    };
}
} // namespace

class PollCards : public ShowCardsFixture {
protected:
    void SetUp() override
    {
        OpenWindow();
        ForgetCreation();
    }
};

TEST_F(PollCards, NoCardLeavesTheListEmptyAndBlinksTheLamp)
{
    device.QueueAnswer(ActivationAnswer(Mifare1K));
    device.QueueAnswer(Ack());
    device.QueueAnswer(StatusOnly(0x01));
    window->PollCards();
    ASSERT_EQ(List(), Lines({Line1K}));
    EXPECT_TRUE(LampGreen());

    // The card has gone: the first activation fails, the list is emptied.
    ForgetCreation();
    device.SetResponder([](const ByteBuffer&) { return StatusOnly(0x01); });
    const bool expectedLamp[] = {false, true, false, true};
    for (bool green : expectedLamp) {
        window->PollCards();
        EXPECT_EQ(LampGreen(), green);
        EXPECT_TRUE(List().isEmpty());
    }
    EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{0x42, 0x42, 0x42, 0x42}));
    EXPECT_EQ(device.Writes().front(), (ByteBuffer{0xA5, 0x42, 0x00}));
}

TEST_F(PollCards, ListsEachCardThenHaltsItInActivationOrder)
{
    device.QueueAnswer(ActivationAnswer(Mifare1K));
    device.QueueAnswer(Ack());
    device.QueueAnswer(ActivationAnswer(Ultralight));
    device.QueueAnswer(Ack());
    device.QueueAnswer(ActivationAnswer(Mifare4K));
    device.QueueAnswer(Ack());
    device.QueueAnswer(StatusOnly(0x01));
    window->PollCards();

    EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{0x42, 0x50, 0x40, 0x50, 0x40, 0x50, 0x40}));
    EXPECT_EQ(device.Writes()[1], (ByteBuffer{0xA5, 0x50, 0x00}));
    EXPECT_EQ(device.Writes()[2], (ByteBuffer{0xA5, 0x40, 0x00}));
    EXPECT_EQ(List(), Lines({Line1K, LineUltralight, Line4K}));
}

TEST_F(PollCards, EveryTickRewritesTheList)
{
    for (int tick = 0; tick < 3; ++tick) {
        device.QueueAnswer(ActivationAnswer(Mifare1K));
        device.QueueAnswer(Ack());
        device.QueueAnswer(StatusOnly(0x0B));
        window->PollCards();
        EXPECT_EQ(List(), Lines({Line1K}));
    }
}

TEST_F(PollCards, ALaterFailureKeepsTheLinesWrittenSoFar)
{
    const struct {
        const char* what;
        ByteBuffer answer;
    } endings[] = {
        {"reader status", StatusOnly(0x0B)},
        {"no answer", {}},
        {"bad frame", {0xA5, 0x00, 0x07, 1, 2}},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.what);
        ForgetCreation();
        device.QueueAnswer(ActivationAnswer(Mifare1K));
        device.QueueAnswer(StatusOnly(0x01)); // a failed halt is ignored
        device.QueueAnswer(ActivationAnswer(Ultralight));
        device.QueueAnswer(Ack());
        device.QueueAnswer(e.answer);
        window->PollCards();
        EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{0x42, 0x50, 0x40, 0x50, 0x40}));
        EXPECT_EQ(List(), Lines({Line1K, LineUltralight}));
    }
}

TEST_F(PollCards, FirstActivationFailingEmptiesTheListWhateverTheResult)
{
    const struct {
        const char* what;
        ByteBuffer answer;
    } failures[] = {
        {"no card", StatusOnly(0x01)},
        {"no answer", {}},
        {"garbage", {0x00, 0x01, 0x02}},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.what);
        device.QueueAnswer(ActivationAnswer(Mifare4K));
        device.QueueAnswer(Ack());
        device.QueueAnswer(StatusOnly(0x01));
        window->PollCards();
        ASSERT_EQ(List(), Lines({Line4K}));

        ForgetCreation();
        device.QueueAnswer(f.answer);
        window->PollCards();
        EXPECT_TRUE(List().isEmpty());
        EXPECT_EQ(Commands(), std::vector<std::uint8_t>{0x42});
    }
}

TEST_F(PollCards, LinkClosedWhilePollingEmptiesTheListEachTick)
{
    device.QueueAnswer(ActivationAnswer(Mifare1K));
    device.QueueAnswer(Ack());
    device.QueueAnswer(StatusOnly(0x01));
    window->PollCards();
    ASSERT_EQ(List(), Lines({Line1K}));

    ASSERT_TRUE(bench.CloseLink());
    ForgetCreation();
    const bool lampBefore = LampGreen();
    window->PollCards();
    EXPECT_TRUE(List().isEmpty());
    EXPECT_NE(LampGreen(), lampBefore);
    window->PollCards();
    EXPECT_TRUE(List().isEmpty());
    EXPECT_EQ(LampGreen(), lampBefore);
    EXPECT_TRUE(Timer()->isActive());
    EXPECT_TRUE(device.Writes().empty());
}

TEST_F(PollCards, UidLengthAboveEightShowsTheEightBytesCarried)
{
    const TestCard longUid{{0x04, 0x00}, {1, 2, 3, 4, 5, 6, 7, 8}, 200, 0x08};
    device.QueueAnswer(ActivationAnswer(longUid));
    device.QueueAnswer(Ack());
    device.QueueAnswer(StatusOnly(0x01));
    window->PollCards();
    EXPECT_EQ(List(),
              Lines({QStringLiteral("Philips Mifare 1K      UID: 01 02 03 04 05 06 07 08 ")}));
}

// A card that ignores HALT answers every activation; a reader that answers
// status-only with status 0 "succeeds" with no data at all. Either one would
// keep the tick going for ever.
TEST_F(PollCards, ACardAnsweringAfterItsHaltEndsTheTick)
{
    const struct {
        const char* what;
        std::function<ByteBuffer(const ByteBuffer&)> responder;
        QString line;
    } cases[] = {
        {"card ignores HALT", FieldThatNeverRunsDry([](int) { return Mifare1K; }), Line1K},
        {"status 0 without data", [](const ByteBuffer&) { return Ack(); },
         QStringLiteral("Unknown IC Type      UID: ")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetCreation();
        device.SetResponder(c.responder);
        window->PollCards();
        EXPECT_EQ(Commands(), (std::vector<std::uint8_t>{0x42, 0x50, 0x40}));
        EXPECT_EQ(List(), Lines({c.line}));
    }
}

TEST_F(PollCards, ATickListsAtMostSixteenCards)
{
    device.SetResponder(FieldThatNeverRunsDry([](int n) {
        return TestCard{{0x04, 0x00}, {0xC0, 0x00, 0x00, static_cast<std::uint8_t>(n)}, 4, 0x08};
    }));
    window->PollCards();

    std::vector<std::uint8_t> expected{0x42, 0x50};
    for (int card = 1; card < 16; ++card) {
        expected.push_back(0x40);
        expected.push_back(0x50);
    }
    EXPECT_EQ(Commands(), expected);
    const QStringList lines = List().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.front(), QStringLiteral("Philips Mifare 1K      UID: C0 00 00 00 "));
    EXPECT_EQ(lines.back(), QStringLiteral("Philips Mifare 1K      UID: C0 00 00 0F "));
}
