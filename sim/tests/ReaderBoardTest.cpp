#include "protocol/BoardStatus.h"
#include "sim/tests/BoardTestSupport.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace sim::test {
namespace {

// Frames used in the tables below.
constexpr std::string_view RfReset = "A5 20 00";
constexpr std::string_view Reqa = "A5 26 00";
constexpr std::string_view Wupa = "A5 52 00";
constexpr std::string_view Ac1 = "A5 93 00";
constexpr std::string_view Ac2 = "A5 95 00";
constexpr std::string_view Halt = "A5 50 00";
constexpr std::string_view Activate = "A5 40 00";
constexpr std::string_view ActivateWupa = "A5 41 00";
constexpr std::string_view ActivateReset = "A5 42 00";
constexpr std::string_view SelUl1 = "A5 94 04 88 04 11 22";
constexpr std::string_view SelUl2 = "A5 96 04 33 44 55 66";

struct AnswerCase {
    const char* name;
    std::vector<CardProfile> field;
    std::vector<std::string_view> before; // answers not checked
    std::string_view request;
    std::string_view answer;
};

class BoardAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(BoardAnswers, AnswerBytes)
{
    const AnswerCase& c = GetParam();
    ReaderBoard board;
    for (const CardProfile& card : c.field)
        ASSERT_EQ(board.PlaceCard(card), PlaceResult::Placed);
    for (std::string_view frame : c.before)
        Exchange(board, frame);
    EXPECT_EQ(Exchange(board, c.request), SpacedHex(Hex(c.answer)));
}

const std::vector<CardProfile> NoCard{};
const std::vector<CardProfile> Ul{Ultralight};

INSTANTIATE_TEST_SUITE_P(
    Requests, BoardAnswers,
    ::testing::Values(
        AnswerCase{"RfResetAcknowledged", Ul, {}, RfReset, "A5 00 00"},
        AnswerCase{"ReqaNoCard", NoCard, {}, Reqa, "A5 01 00"},
        AnswerCase{"ReqaUltralight", Ul, {}, Reqa, "A5 00 02 44 00"},
        AnswerCase{"ReqaClassic1K", {Classic1K}, {}, Reqa, "A5 00 02 04 00"},
        AnswerCase{"ReqaClassic4K", {Classic4K}, {}, Reqa, "A5 00 02 02 00"},
        AnswerCase{"ReqaDesFire", {DesFire}, {}, Reqa, "A5 00 02 44 03"},
        AnswerCase{"ReqaCustom", {Custom}, {}, Reqa, "A5 00 02 08 00"},
        AnswerCase{"ReqaIgnoredByHaltedCard", Ul, {Activate, Halt}, Reqa, "A5 01 00"},
        AnswerCase{"WupaWakesHaltedCard", Ul, {Activate, Halt}, Wupa, "A5 00 02 44 00"},
        AnswerCase{"ReqaWhileReadySendsCardToIdle", Ul, {Reqa}, Reqa, "A5 01 00"},
        AnswerCase{"ReqaAfterThatAnswersAgain", Ul, {Reqa, Reqa}, Reqa, "A5 00 02 44 00"},
        AnswerCase{"ReqaWhileActiveSendsCardToIdle", Ul, {Activate}, Reqa, "A5 01 00"},
        AnswerCase{"RfResetWakesHaltedCardForReqa",
                   Ul,
                   {Activate, Halt, RfReset},
                   Reqa,
                   "A5 00 02 44 00"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    CascadeSteps, BoardAnswers,
    ::testing::Values(
        AnswerCase{"Anticollision1Ultralight", Ul, {Reqa}, Ac1, "A5 00 04 88 04 11 22"},
        AnswerCase{"Anticollision1IdleCard", Ul, {}, Ac1, "A5 0B 00"},
        AnswerCase{"Anticollision1Twice", Ul, {Reqa, Ac1}, Ac1, "A5 00 04 88 04 11 22"},
        AnswerCase{"Select1UltralightCascadeBit", Ul, {Reqa, Ac1}, SelUl1, "A5 00 01 04"},
        AnswerCase{"Select1WrongUid", Ul, {Reqa, Ac1}, "A5 94 04 88 04 11 23", "A5 0B 00"},
        AnswerCase{
            "WrongSelectDropsCard", Ul, {Reqa, Ac1, "A5 94 04 88 04 11 23"}, SelUl1, "A5 0B 00"},
        AnswerCase{
            "Anticollision2Ultralight", Ul, {Reqa, Ac1, SelUl1}, Ac2, "A5 00 04 33 44 55 66"},
        AnswerCase{"Anticollision2BeforeSelect1", Ul, {Reqa, Ac1}, Ac2, "A5 0B 00"},
        AnswerCase{
            "Anticollision1AtLevel2DropsCard", Ul, {Reqa, Ac1, SelUl1, Ac1}, Ac2, "A5 0B 00"},
        AnswerCase{
            "Select2UltralightFinalSak", Ul, {Reqa, Ac1, SelUl1, Ac2}, SelUl2, "A5 00 01 00"},
        AnswerCase{
            "Select1Classic1K", {Classic1K}, {Reqa, Ac1}, "A5 94 04 1A 2B 3C 4D", "A5 00 01 08"},
        AnswerCase{
            "Select1Classic4K", {Classic4K}, {Reqa, Ac1}, "A5 94 04 9A 2B 3C 4D", "A5 00 01 18"},
        AnswerCase{"Select1DesFire", {DesFire}, {Reqa, Ac1}, "A5 94 04 88 04 21 32", "A5 00 01 04"},
        AnswerCase{"Select2DesFire",
                   {DesFire},
                   {Reqa, Ac1, "A5 94 04 88 04 21 32", Ac2},
                   "A5 96 04 43 54 65 76",
                   "A5 00 01 20"},
        AnswerCase{"HaltActiveCard", Ul, {Activate}, Halt, "A5 00 00"},
        AnswerCase{"HaltWithoutActiveCard", Ul, {Reqa}, Halt, "A5 0B 00"},
        AnswerCase{"HaltNoCard", NoCard, {}, Halt, "A5 0B 00"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Activation, BoardAnswers,
    ::testing::Values(
        AnswerCase{"Ultralight", Ul, {}, Activate, "A5 00 0C 44 00 04 11 22 33 44 55 66 00 07 00"},
        AnswerCase{
            "Classic1K", {Classic1K}, {}, Activate, "A5 00 0C 04 00 1A 2B 3C 4D 00 00 00 00 04 08"},
        AnswerCase{
            "Classic4K", {Classic4K}, {}, Activate, "A5 00 0C 02 00 9A 2B 3C 4D 00 00 00 00 04 18"},
        AnswerCase{
            "DesFire", {DesFire}, {}, Activate, "A5 00 0C 44 03 04 21 32 43 54 65 76 00 07 20"},
        AnswerCase{
            "Custom", {Custom}, {}, Activate, "A5 00 0C 08 00 C1 C2 C3 C4 00 00 00 00 04 28"},
        AnswerCase{"NoCard", NoCard, {}, Activate, "A5 01 00"},
        AnswerCase{"ReqaMissesHaltedCard", Ul, {Activate, Halt}, Activate, "A5 01 00"},
        AnswerCase{"WupaFindsHaltedCard",
                   Ul,
                   {Activate, Halt},
                   ActivateWupa,
                   "A5 00 0C 44 00 04 11 22 33 44 55 66 00 07 00"},
        AnswerCase{"ResetFindsHaltedCard",
                   Ul,
                   {Activate, Halt},
                   ActivateReset,
                   "A5 00 0C 44 00 04 11 22 33 44 55 66 00 07 00"},
        AnswerCase{"SecondActivationWithoutHaltFails", Ul, {Activate}, Activate, "A5 01 00"}),
    [](const auto& info) { return std::string(info.param.name); });

// BCC0 = 88^04^11^22 = BF, BCC1 = 33^44^55^66 = 44.
INSTANTIATE_TEST_SUITE_P(
    PagesAndNak, BoardAnswers,
    ::testing::Values(
        AnswerCase{"ReadPage0",
                   Ul,
                   {Activate},
                   "A5 30 01 00",
                   "A5 00 10 04 11 22 BF 33 44 55 66 44 48 00 00 00 00 00 00"},
        AnswerCase{"ReadWrapsFrom15",
                   Ul,
                   {Activate, "A5 A0 11 0F 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00"},
                   "A5 30 01 0F",
                   "A5 00 10 41 42 43 44 04 11 22 BF 33 44 55 66 44 48 00 00"},
        AnswerCase{"ReadPage16Nak", Ul, {Activate}, "A5 30 01 10", "A5 0C 00"},
        AnswerCase{"NakSendsCardToIdle", Ul, {Activate, "A5 30 01 10"}, "A5 30 01 00", "A5 0B 00"},
        AnswerCase{"ReadWithoutActiveCard", Ul, {Reqa}, "A5 30 01 00", "A5 0B 00"},
        AnswerCase{"ReadNoCard", NoCard, {}, "A5 30 01 00", "A5 0B 00"},
        AnswerCase{"ReadClassicNak", {Classic1K}, {Activate}, "A5 30 01 04", "A5 0C 00"},
        AnswerCase{"ReadDesFireNak", {DesFire}, {Activate}, "A5 30 01 04", "A5 0C 00"},
        AnswerCase{"WriteStoresFirstFourBytes",
                   Ul,
                   {Activate, "A5 A0 11 04 41 42 43 44 55 55 55 55 55 55 55 55 55 55 55 55"},
                   "A5 30 01 04",
                   "A5 00 10 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00"},
        AnswerCase{"WriteAcknowledged",
                   Ul,
                   {Activate},
                   "A5 A0 11 04 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00",
                   "A5 00 00"},
        AnswerCase{"WritePage0Nak",
                   Ul,
                   {Activate},
                   "A5 A0 11 00 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00",
                   "A5 0C 00"},
        AnswerCase{"WritePage1Nak",
                   Ul,
                   {Activate},
                   "A5 A0 11 01 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00",
                   "A5 0C 00"},
        AnswerCase{"WriteClassicNak",
                   {Classic1K},
                   {Activate},
                   "A5 A0 11 04 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00",
                   "A5 0C 00"},
        AnswerCase{"WriteWithoutActiveCard",
                   Ul,
                   {},
                   "A5 A0 11 04 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00",
                   "A5 0B 00"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    EepromAndControl, BoardAnswers,
    ::testing::Values(
        AnswerCase{"ReadErasedByte", NoCard, {}, "A5 F6 02 01 00", "A5 00 01 FF"},
        AnswerCase{"WriteAcknowledged", NoCard, {}, "A5 F5 03 01 58 41", "A5 00 00"},
        AnswerCase{
            "ReadBackHighAddress", NoCard, {"A5 F5 03 01 B7 5A"}, "A5 F6 02 01 B7", "A5 00 01 5A"},
        AnswerCase{"LowAndHighAddressesDiffer",
                   NoCard,
                   {"A5 F5 03 01 A8 5A"},
                   "A5 F6 02 00 A8",
                   "A5 00 01 FF"},
        AnswerCase{"AddressHighByteTwoRefused", NoCard, {}, "A5 F6 02 02 00", "A5 0F 00"},
        AnswerCase{"ControlTerminal", NoCard, {}, "A5 F0 00", "A5 00 00"},
        AnswerCase{"ControlCardMode", NoCard, {}, "A5 F1 00", "A5 00 00"},
        AnswerCase{"ControlAccessConfig", NoCard, {}, "A5 F3 00", "A5 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    BadFrames, BoardAnswers,
    ::testing::Values(
        AnswerCase{"UnknownCommand", Ul, {}, "A5 77 00", "A5 0D 00"},
        AnswerCase{"UnknownCommandWithPayload", Ul, {}, "A5 31 02 01 02", "A5 0D 00"},
        AnswerCase{"ReadWithoutPage", Ul, {Activate}, "A5 30 00", "A5 0E 00"},
        AnswerCase{"ShortWriteBlock", Ul, {Activate}, "A5 A0 05 04 41 42 43 44", "A5 0E 00"},
        AnswerCase{"RfResetWithPayload", Ul, {}, "A5 20 01 00", "A5 0E 00"},
        AnswerCase{"SelectWithThreeBytes", Ul, {Reqa, Ac1}, "A5 94 03 88 04 11", "A5 0E 00"},
        AnswerCase{"ConfigReadOneByte", NoCard, {}, "A5 F6 01 01", "A5 0E 00"},
        AnswerCase{"BadLengthLeavesCardAlone",
                   Ul,
                   {Activate, "A5 30 00"},
                   "A5 30 01 04",
                   "A5 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- polling

// The card polling window's pass: 0x42, then HALT and 0x40 until an
// activation fails. Returns the UIDs listed and the failing answer.
std::pair<std::vector<std::string>, std::string> PollPass(ReaderBoard& board)
{
    std::vector<std::string> uids;
    std::string answer = Exchange(board, ActivateReset);
    for (int guard = 0; guard < 20; ++guard) {
        const Bytes a = Hex(answer);
        if (a.size() != 15 || a[1] != BoardStatus::Ok)
            break;
        uids.push_back(SpacedHex(BytesView(a.data() + 5, a[13])));
        EXPECT_EQ(Exchange(board, Halt), "A5 00 00");
        answer = Exchange(board, Activate);
    }
    return {uids, answer};
}

class PollOrder : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(PollOrder, ListsEachCardOnceInAnticollisionOrderThenNoCard)
{
    const CardProfile cards[] = {Ultralight, Classic1K, DesFire};
    ReaderBoard board;
    for (int i : GetParam())
        ASSERT_EQ(board.PlaceCard(cards[i]), PlaceResult::Placed);

    const std::vector<std::string> expected{"1A 2B 3C 4D", "04 11 22 33 44 55 66",
                                            "04 21 32 43 54 65 76"};
    for (int pass = 0; pass < 2; ++pass) {
        const auto [uids, last] = PollPass(board);
        EXPECT_EQ(uids, expected) << "pass " << pass;
        EXPECT_EQ(last, "A5 01 00") << "pass " << pass;
    }
}

INSTANTIATE_TEST_SUITE_P(PlacementOrders, PollOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0},
                                           std::vector<int>{1, 2, 0}));

TEST(Polling, CardsSharingLevel1BytesAreToldApartAtLevel2)
{
    ReaderBoard board;
    const CardProfile a = MakeCard(CardKind::Ultralight, Hex("04 11 22 99 00 00 01"));
    const CardProfile b = MakeCard(CardKind::Ultralight, Hex("04 11 22 33 00 00 02"));
    ASSERT_EQ(board.PlaceCard(a), PlaceResult::Placed);
    ASSERT_EQ(board.PlaceCard(b), PlaceResult::Placed);

    const auto [uids, last] = PollPass(board);
    EXPECT_EQ(uids, (std::vector<std::string>{"04 11 22 33 00 00 02", "04 11 22 99 00 00 01"}));
    EXPECT_EQ(last, "A5 01 00");
}

TEST(Polling, StepByStepSelectDropsTheOtherCards)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    board.PlaceCard(Classic1K);
    EXPECT_EQ(Exchange(board, Reqa), "A5 00 02 04 00"); // the card the anticollision picks
    EXPECT_EQ(Exchange(board, Ac1), "A5 00 04 1A 2B 3C 4D");
    EXPECT_EQ(board.FindCard(Ultralight.uid)->State(), CardState::Ready);
    EXPECT_EQ(Exchange(board, "A5 94 04 1A 2B 3C 4D"), "A5 00 01 08");
    EXPECT_EQ(board.FindCard(Classic1K.uid)->State(), CardState::Active);
    EXPECT_EQ(board.FindCard(Ultralight.uid)->State(), CardState::Idle);
}

TEST(Polling, CardWokenFromHaltFallsBackToHalt)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    Exchange(board, Activate);
    Exchange(board, Halt);
    EXPECT_EQ(Exchange(board, Wupa), "A5 00 02 44 00");
    EXPECT_EQ(Exchange(board, "A5 94 04 00 00 00 00"), "A5 0B 00");
    EXPECT_EQ(board.FindCard(Ultralight.uid)->State(), CardState::Halt);
}

// ----------------------------------------------------------- lock latching

TEST(Locking, LockBitsTakeEffectAtTheNextRequest)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    const std::string_view writePage4 =
        "A5 A0 11 04 41 42 43 44 00 00 00 00 00 00 00 00 00 00 00 00";
    Exchange(board, Activate);
    EXPECT_EQ(Exchange(board, "A5 A0 11 02 FF FF 10 00 00 00 00 00 00 00 00 00 00 00 00 00"),
              "A5 00 00");
    EXPECT_EQ(Exchange(board, "A5 30 01 02"),
              "A5 00 10 44 48 10 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(Exchange(board, writePage4), "A5 00 00") << "still open until the next request";
    Exchange(board, ActivateReset);
    EXPECT_EQ(Exchange(board, writePage4), "A5 0C 00");
}

// ------------------------------------------------------ frame reception

struct StreamCase {
    const char* name;
    std::vector<std::string_view> chunks; // one Receive each; "gap" = a pause
    std::string_view output;
    std::uint64_t skipped = 0; // bytes dropped while looking for a sync byte
};

class FrameStream : public ::testing::TestWithParam<StreamCase> {};

// Test listings name the case instead of dumping its bytes.
void PrintTo(const StreamCase& c, std::ostream* os)
{
    *os << c.name;
}

TEST_P(FrameStream, Answers)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    for (std::string_view chunk : GetParam().chunks) {
        if (chunk == "gap")
            board.FrameGap();
        else
            board.Receive(Hex(chunk));
    }
    EXPECT_EQ(SpacedHex(board.TakeOutput()), SpacedHex(Hex(GetParam().output)));
    EXPECT_EQ(board.SkippedBytes(), GetParam().skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Resynchronisation, FrameStream,
    ::testing::Values(
        StreamCase{"GarbageBeforeSync", {"00 FF 13 5A A5 26 00"}, "A5 00 02 44 00", 4},
        StreamCase{"TwoFramesInOneChunk", {"A5 20 00 A5 26 00"}, "A5 00 00 A5 00 02 44 00"},
        StreamCase{"FrameSplitByteByByte", {"A5", "F6", "02", "01", "00"}, "A5 00 01 FF"},
        StreamCase{
            "GarbageBetweenFrames", {"A5 20 00 11 22 A5 26 00"}, "A5 00 00 A5 00 02 44 00", 2},
        StreamCase{"PartialFrameWaitsWithoutGap", {"A5 30", "A5 26 00"}, ""},
        StreamCase{"GapDropsPartialFrame", {"A5 30", "gap", "A5 26 00"}, "A5 00 02 44 00"},
        StreamCase{"NothingForGarbageAlone", {"01 02 03 04"}, "", 4}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ terminal mode

TEST(TerminalMode, EachCardEnteringTheFieldIsAnnounced)
{
    ReaderBoard board;
    board.PlaceCard(Classic1K);
    EXPECT_EQ(board.PendingOutput(), 0u) << "standby says nothing";
    EXPECT_EQ(Exchange(board, "A5 F0 00"), "A5 00 00");
    EXPECT_EQ(board.Mode(), BoardMode::Terminal);
    board.PlaceCard(Ultralight);
    board.PlaceCard(DesFire);
    const Bytes out = board.TakeOutput();
    EXPECT_EQ(std::string(out.begin(), out.end()), "Mifare Ultralight UID: 04 11 22 33 44 55 66\r\n"
                                                   "Mifare DESFire UID: 04 21 32 43 54 65 76\r\n");
    Exchange(board, "A5 F1 00");
    board.RemoveAllCards();
    board.PlaceCard(Classic1K);
    EXPECT_EQ(board.PendingOutput(), 0u) << "card mode says nothing";
}

// ------------------------------------------------------------- the field

TEST(Field, PlacingRefusesInvalidAndDuplicateCards)
{
    ReaderBoard board;
    EXPECT_EQ(board.PlaceCard(Ultralight), PlaceResult::Placed);
    EXPECT_EQ(board.PlaceCard(Ultralight), PlaceResult::DuplicateUid);
    EXPECT_EQ(board.PlaceCard(MakeCard(CardKind::Classic1K, Hex("04 11 22 33 44 55 66"))),
              PlaceResult::InvalidCard);
    EXPECT_EQ(board.PlaceCard(MakeCustomCard({0x44, 0x00}, 0x00, Hex("88 01 02 03"))),
              PlaceResult::InvalidCard);
    EXPECT_EQ(board.PlaceCard(MakeCustomCard({0x44, 0x00}, 0x04, Hex("01 02 03 04"))),
              PlaceResult::InvalidCard);
    EXPECT_EQ(board.PlaceCard(MakeCustomCard({0x44, 0x00}, 0x00, Hex("01 02 03 04 05"))),
              PlaceResult::InvalidCard);
    EXPECT_EQ(board.Field().size(), 1u);
    EXPECT_TRUE(board.RemoveCard(Ultralight.uid));
    EXPECT_FALSE(board.RemoveCard(Ultralight.uid));
    EXPECT_TRUE(board.Field().empty());
    // An Ultralight-compatible tag of another maker (ISO/IEC 7816-6: 05).
    EXPECT_EQ(board.PlaceCard(MakeCard(CardKind::Ultralight, Hex("05 11 22 33 44 55 66"))),
              PlaceResult::Placed);
}

TEST(Field, RemovedActiveCardNoLongerAnswers)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    Exchange(board, Activate);
    board.RemoveCard(Ultralight.uid);
    EXPECT_EQ(Exchange(board, "A5 30 01 00"), "A5 0B 00");
}

TEST(Power, PowerCycleResetsCardsAndKeepsEepromAndField)
{
    ReaderBoard board;
    board.PlaceCard(Ultralight);
    Exchange(board, Activate);
    Exchange(board, "A5 F5 03 00 10 77");
    board.Receive(Hex("A5 30")); // a partial frame
    board.PowerCycle();
    EXPECT_EQ(board.FindCard(Ultralight.uid)->State(), CardState::Idle);
    EXPECT_EQ(Exchange(board, "A5 F6 02 00 10"), "A5 00 01 77");
}

} // namespace
} // namespace sim::test
