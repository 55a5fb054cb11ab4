#include "sim/Card.h"

#include "sim/DefaultNdef.h"
#include "sim/TagLayout.h"

namespace sim {

Card::Card(CardProfile profile) : profile_(std::move(profile))
{
    const TagLayout* layout = TagLayoutOf(profile_.kind);
    if (layout == nullptr)
        return;
    memory_.emplace(*layout, profile_.uid);
    if (layout->uriByDefault)
        WriteDefaultNdef(*memory_);
}

void Card::Drop()
{
    state_ = fromHalt_ ? CardState::Halt : CardState::Idle;
    level_ = 1;
}

void Card::OnRfReset()
{
    state_ = CardState::Idle;
    level_ = 1;
    fromHalt_ = false;
}

bool Card::OnRequest(bool wakeUp)
{
    switch (state_) {
    case CardState::Idle:
    case CardState::Halt:
        if (state_ == CardState::Halt && !wakeUp)
            return false;
        fromHalt_ = state_ == CardState::Halt;
        state_ = CardState::Ready;
        level_ = 1;
        if (memory_)
            memory_->Latch();
        return true;
    case CardState::Ready:
    case CardState::Active:
        Drop();
        return false;
    }
    return false;
}

std::optional<std::array<std::uint8_t, 4>> Card::OnAnticollision(int level)
{
    if (state_ == CardState::Ready && level == level_)
        return LevelBytes(profile_, level);
    if (state_ == CardState::Ready || state_ == CardState::Active)
        Drop();
    return std::nullopt;
}

std::optional<std::uint8_t> Card::OnSelect(int level, const std::array<std::uint8_t, 4>& uidPart)
{
    if (state_ == CardState::Ready && level == level_ && LevelBytes(profile_, level) == uidPart) {
        const std::uint8_t sak = LevelSak(profile_, level);
        if (level < CascadeLevels(profile_))
            ++level_;
        else
            state_ = CardState::Active;
        return sak;
    }
    if (state_ == CardState::Ready || state_ == CardState::Active)
        Drop();
    return std::nullopt;
}

bool Card::OnHalt()
{
    if (state_ == CardState::Active) {
        state_ = CardState::Halt;
        fromHalt_ = false;
        level_ = 1;
        return true;
    }
    if (state_ == CardState::Ready)
        Drop();
    return false;
}

Card::Answer Card::OnRead(int page, std::array<std::uint8_t, 16>& out)
{
    if (state_ == CardState::Ready)
        Drop();
    if (state_ != CardState::Active)
        return Answer::None;
    if (memory_ && memory_->Read(page, out) == UltralightMemory::Result::Ok)
        return Answer::Ok;
    Drop();
    return Answer::Nak;
}

Card::Answer Card::OnWrite(int page, BytesView data4)
{
    if (state_ == CardState::Ready)
        Drop();
    if (state_ != CardState::Active)
        return Answer::None;
    if (memory_ && memory_->Write(page, data4) == UltralightMemory::Result::Ok)
        return Answer::Ok;
    Drop();
    return Answer::Nak;
}

} // namespace sim
