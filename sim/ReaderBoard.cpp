#include "sim/ReaderBoard.h"

#include "protocol/BoardStatus.h"
#include "protocol/Iso14443.h"
#include "protocol/ReaderProtocol.h"
#include "text/HexText.h"

#include <algorithm>

namespace sim {

namespace Cmd = ReaderProtocol::Command;
namespace Answer = ReaderProtocol::ActivateAnswer;

namespace {

// The anticollision order of two cards: level-1 bytes, then level-2 bytes.
bool AnticollisionBefore(const CardProfile& a, const CardProfile& b)
{
    const auto a1 = LevelBytes(a, 1);
    const auto b1 = LevelBytes(b, 1);
    if (a1 != b1)
        return a1 < b1;
    if (CascadeLevels(a) == 2 && CascadeLevels(b) == 2)
        return LevelBytes(a, 2) < LevelBytes(b, 2);
    return false;
}

struct CommandRow {
    std::uint8_t code;
    std::size_t payload; // the length byte the command needs
};

constexpr CommandRow Commands[] = {
    {Cmd::ResetRf, 0},
    {Cmd::Reqa, 0},
    {Cmd::Wupa, 0},
    {Cmd::Anticollision1, 0},
    {Cmd::Anticollision2, 0},
    {Cmd::Select1, ReaderProtocol::PayloadCount::Select},
    {Cmd::Select2, ReaderProtocol::PayloadCount::Select},
    {Cmd::Halt, 0},
    {Cmd::ActivateReqa, 0},
    {Cmd::ActivateWupa, 0},
    {Cmd::ActivateResetReqa, 0},
    {Cmd::ReadPages, ReaderProtocol::PayloadCount::ReadPages},
    {Cmd::WritePage, ReaderProtocol::PayloadCount::WritePage},
    {Cmd::ReadConfigByte, ReaderProtocol::PayloadCount::ReadConfigByte},
    {Cmd::WriteConfigByte, ReaderProtocol::PayloadCount::WriteConfigByte},
    {Cmd::ControlTerminal, 0},
    {Cmd::ControlCardMode, 0},
    {Cmd::ControlAccessConfig, 0},
};

const CommandRow* FindCommand(std::uint8_t code)
{
    const auto it = std::find_if(std::begin(Commands), std::end(Commands),
                                 [code](const CommandRow& r) { return r.code == code; });
    return it == std::end(Commands) ? nullptr : it;
}

// The fixed texts of the modes that run no demo.
DisplayLines ModeLines(BoardMode mode)
{
    switch (mode) {
    case BoardMode::Standby:
        return {"  Orvanta RFID  ", "    Standby     "};
    case BoardMode::Terminal:
        return {"  Orvanta RFID  ", " Terminal mode  "};
    case BoardMode::CardCommands:
        return {"  Orvanta RFID  ", "   Card mode    "};
    case BoardMode::AccessControl:
        break;
    }
    return {};
}

} // namespace

ReaderBoard::ReaderBoard() : ReaderBoard(BoardEeprom{}) {}

ReaderBoard::ReaderBoard(const BoardEeprom& eeprom) : eeprom_(eeprom)
{
    PowerCycle();
}

// ---------------------------------------------------------------- wire side

void ReaderBoard::Receive(BytesView bytes)
{
    for (std::uint8_t b : bytes) {
        if (auto frame = receiver_.Push(b))
            Handle(*frame);
    }
}

Bytes ReaderBoard::TakeOutput()
{
    Bytes out(output_.begin(), output_.end());
    output_.clear();
    return out;
}

void ReaderBoard::SendUnsolicited(BytesView bytes)
{
    output_.insert(output_.end(), bytes.begin(), bytes.end());
}

void ReaderBoard::Answer(std::uint8_t status, BytesView data)
{
    if (status != BoardStatus::Ok)
        data = {};
    output_.push_back(ReaderProtocol::Sync);
    output_.push_back(status);
    output_.push_back(static_cast<std::uint8_t>(data.size()));
    output_.insert(output_.end(), data.begin(), data.end());
}

void ReaderBoard::AnswerStatus(std::uint8_t status)
{
    Answer(status);
}

void ReaderBoard::Handle(const RequestFrame& frame)
{
    ++framesHandled_;
    const CommandRow* row = FindCommand(frame.command);
    if (row == nullptr)
        return AnswerStatus(BoardStatus::UnknownCommand);
    if (frame.payload.size() != row->payload)
        return AnswerStatus(BoardStatus::BadLength);
    const Bytes& p = frame.payload;

    switch (frame.command) {
    case Cmd::ResetRf:
        RfReset();
        return AnswerStatus(BoardStatus::Ok);

    case Cmd::Reqa:
    case Cmd::Wupa: {
        std::array<std::uint8_t, 2> atqa{};
        const std::uint8_t st = Request(frame.command == Cmd::Wupa, atqa);
        return Answer(st, atqa);
    }

    case Cmd::Anticollision1:
    case Cmd::Anticollision2: {
        std::array<std::uint8_t, 4> part{};
        const std::uint8_t st = Anticollision(frame.command == Cmd::Anticollision1 ? 1 : 2, part);
        return Answer(st, part);
    }

    case Cmd::Select1:
    case Cmd::Select2: {
        const std::array<std::uint8_t, 4> part{p[0], p[1], p[2], p[3]};
        std::uint8_t sak = 0;
        const std::uint8_t st = Select(frame.command == Cmd::Select1 ? 1 : 2, part, sak);
        const std::array<std::uint8_t, 1> data{sak};
        return Answer(st, data);
    }

    case Cmd::Halt:
        return AnswerStatus(Halt());

    case Cmd::ActivateReqa:
    case Cmd::ActivateWupa:
    case Cmd::ActivateResetReqa: {
        Bytes data;
        const std::uint8_t st = Activate(frame.command == Cmd::ActivateResetReqa,
                                         frame.command == Cmd::ActivateWupa, data);
        return Answer(st, data);
    }

    case Cmd::ReadPages: {
        std::array<std::uint8_t, 16> data{};
        std::uint8_t st = BoardStatus::NoCardInState;
        for (auto& card : field_) {
            const Card::Answer a = card->OnRead(p[0], data);
            if (a != Card::Answer::None && st == BoardStatus::NoCardInState)
                st = a == Card::Answer::Ok ? BoardStatus::Ok : BoardStatus::CardNak;
        }
        return Answer(st, data);
    }

    case Cmd::WritePage: {
        std::uint8_t st = BoardStatus::NoCardInState;
        const BytesView data4(p.data() + 1, 4);
        const Card* wrote = nullptr;
        for (auto& card : field_) {
            const Card::Answer a = card->OnWrite(p[0], data4);
            if (a == Card::Answer::Ok && !wrote)
                wrote = card.get();
            if (a != Card::Answer::None && st == BoardStatus::NoCardInState)
                st = a == Card::Answer::Ok ? BoardStatus::Ok : BoardStatus::CardNak;
        }
        if (wrote)
            CountWrite(*wrote);
        return AnswerStatus(st);
    }

    case Cmd::ReadConfigByte:
    case Cmd::WriteConfigByte: {
        if (p[0] > 1)
            return AnswerStatus(BoardStatus::BadParameter);
        const int address = (p[0] << 8) | p[1];
        if (frame.command == Cmd::WriteConfigByte) {
            eeprom_.Write(address, p[2]);
            return AnswerStatus(BoardStatus::Ok);
        }
        const std::array<std::uint8_t, 1> value{eeprom_.Read(address)};
        return Answer(BoardStatus::Ok, value);
    }

    case Cmd::ControlTerminal:
        EnterMode(BoardMode::Terminal);
        return AnswerStatus(BoardStatus::Ok);
    case Cmd::ControlCardMode:
        EnterMode(BoardMode::CardCommands);
        return AnswerStatus(BoardStatus::Ok);
    case Cmd::ControlAccessConfig:
        config_ = ReadAccessConfig(eeprom_);
        EnterMode(BoardMode::AccessControl);
        return AnswerStatus(BoardStatus::Ok);
    }
}

void ReaderBoard::EnterMode(BoardMode mode)
{
    mode_ = mode;
}

// ------------------------------------------------------------- steps on air

void ReaderBoard::RfReset()
{
    for (auto& card : field_)
        card->OnRfReset();
}

std::uint8_t ReaderBoard::Request(bool wakeUp, std::array<std::uint8_t, 2>& atqa)
{
    const Card* first = nullptr;
    for (auto& card : field_) {
        if (card->OnRequest(wakeUp)
            && (first == nullptr || AnticollisionBefore(card->Profile(), first->Profile())))
            first = card.get();
    }
    if (first == nullptr)
        return BoardStatus::NoCard;
    atqa = first->Profile().atqa;
    return BoardStatus::Ok;
}

std::uint8_t ReaderBoard::Anticollision(int level, std::array<std::uint8_t, 4>& part)
{
    bool any = false;
    for (auto& card : field_) {
        const auto answer = card->OnAnticollision(level);
        if (answer && (!any || *answer < part)) {
            part = *answer;
            any = true;
        }
    }
    return any ? BoardStatus::Ok : BoardStatus::NoCardInState;
}

std::uint8_t ReaderBoard::Select(int level, const std::array<std::uint8_t, 4>& part,
                                 std::uint8_t& sak)
{
    bool any = false;
    for (auto& card : field_) {
        const auto answer = card->OnSelect(level, part);
        if (answer && !any) {
            sak = *answer;
            any = true;
        }
    }
    return any ? BoardStatus::Ok : BoardStatus::NoCardInState;
}

std::uint8_t ReaderBoard::Halt()
{
    bool any = false;
    for (auto& card : field_)
        any = card->OnHalt() || any;
    return any ? BoardStatus::Ok : BoardStatus::NoCardInState;
}

std::uint8_t ReaderBoard::Activate(bool resetFirst, bool wakeUp, Bytes& answer)
{
    if (resetFirst)
        RfReset();
    std::array<std::uint8_t, 2> atqa{};
    if (Request(wakeUp, atqa) != BoardStatus::Ok)
        return BoardStatus::NoCard;

    std::uint8_t sak = 0;
    for (int level = 1; level <= 2; ++level) {
        std::array<std::uint8_t, 4> part{};
        if (Anticollision(level, part) != BoardStatus::Ok)
            return BoardStatus::NoCardInState;
        if (Select(level, part, sak) != BoardStatus::Ok)
            return BoardStatus::NoCardInState;
        if ((sak & Iso14443::CascadeBit) == 0)
            break;
    }
    const auto active = std::find_if(field_.begin(), field_.end(), [](const auto& card) {
        return card->State() == CardState::Active;
    });
    if (active == field_.end())
        return BoardStatus::NoCardInState;

    const CardProfile& profile = (*active)->Profile();
    answer.assign(ReaderProtocol::DataCount::Activate, 0);
    std::copy(profile.atqa.begin(), profile.atqa.end(), answer.begin() + Answer::Atqa);
    std::copy(profile.uid.begin(), profile.uid.end(), answer.begin() + Answer::Uid);
    answer[Answer::UidLength] = static_cast<std::uint8_t>(profile.uid.size());
    answer[Answer::Sak] = sak;
    return BoardStatus::Ok;
}

// ------------------------------------------------------------------- field

PlaceResult ReaderBoard::PlaceCard(const CardProfile& profile)
{
    if (!CardProfileProblem(profile).empty())
        return PlaceResult::InvalidCard;
    if (FindCard(profile.uid) != nullptr)
        return PlaceResult::DuplicateUid;
    field_.push_back(std::make_unique<Card>(profile));
    if (mode_ == BoardMode::Terminal)
        AnnounceCard(*field_.back());
    return PlaceResult::Placed;
}

void ReaderBoard::AnnounceCard(const Card& card)
{
    const std::string line = std::string(CardKindName(card.Profile().kind))
                             + " UID: " + SpacedHex(card.Profile().uid) + "\r\n";
    output_.insert(output_.end(), line.begin(), line.end());
}

bool ReaderBoard::RemoveCard(BytesView uid)
{
    const auto it = std::find_if(field_.begin(), field_.end(), [&](const auto& card) {
        return std::equal(uid.begin(), uid.end(), card->Profile().uid.begin(),
                          card->Profile().uid.end());
    });
    if (it == field_.end())
        return false;
    field_.erase(it);
    return true;
}

void ReaderBoard::PullAfterWrites(BytesView uid, int writes)
{
    pullUid_.assign(uid.begin(), uid.end());
    writesBeforePull_ = writes;
    pulled_.reset();
    if (const Card* card = FindCard(uid); card && writes == 0)
        CountWrite(*card);
}

// Pulls the card when it is the one waited for and its writes are used up.
void ReaderBoard::CountWrite(const Card& card)
{
    if (writesBeforePull_ < 0 || card.Profile().uid != pullUid_)
        return;
    if (writesBeforePull_ > 0 && --writesBeforePull_ > 0)
        return;
    writesBeforePull_ = -1;
    const auto it =
        std::find_if(field_.begin(), field_.end(), [&](const auto& c) { return c.get() == &card; });
    pulled_ = std::move(*it);
    field_.erase(it);
}

void ReaderBoard::RemoveAllCards()
{
    field_.clear();
}

std::vector<const Card*> ReaderBoard::Field() const
{
    std::vector<const Card*> cards;
    for (const auto& card : field_)
        cards.push_back(card.get());
    return cards;
}

Card* ReaderBoard::FindCard(BytesView uid)
{
    for (auto& card : field_) {
        const Bytes& u = card->Profile().uid;
        if (std::equal(uid.begin(), uid.end(), u.begin(), u.end()))
            return card.get();
    }
    return nullptr;
}

const Card* ReaderBoard::FindCard(BytesView uid) const
{
    return const_cast<ReaderBoard*>(this)->FindCard(uid);
}

// --------------------------------------------------- display, output, power

const Card* ReaderBoard::DemoCard() const
{
    const Card* first = nullptr;
    for (const auto& card : field_) {
        if (first == nullptr || AnticollisionBefore(card->Profile(), first->Profile()))
            first = card.get();
    }
    return first;
}

AccessSituation ReaderBoard::Situation() const
{
    const Card* card = DemoCard();
    if (card == nullptr)
        return AccessSituation::Polling;
    return IsAuthorised(config_, card->Profile().uid) ? AccessSituation::Authorised
                                                      : AccessSituation::Unauthorised;
}

DisplayLines ReaderBoard::Display() const
{
    if (mode_ != BoardMode::AccessControl)
        return ModeLines(mode_);
    return LinesFor(config_, Situation());
}

bool ReaderBoard::OutputActive() const
{
    return mode_ == BoardMode::AccessControl && Situation() == AccessSituation::Authorised;
}

void ReaderBoard::PowerCycle()
{
    RfReset();
    receiver_.Reset();
    output_.clear();
    config_ = ReadAccessConfig(eeprom_);
    mode_ = config_.modeActive ? BoardMode::AccessControl : BoardMode::Standby;
}

} // namespace sim
