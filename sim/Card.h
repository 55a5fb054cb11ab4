#pragma once

// A card in the field: ISO/IEC 14443-3 Type A states and its answers.
//
//   IDLE    REQA or WUPA                      -> READY, cascade level 1
//   HALT    WUPA                              -> READY, level 1 (woken from HALT)
//   READY   anticollision of its level        answers the level's 4 UID bytes
//           select of its level, UID matches  -> READY at the next level (SAK
//                                                with the cascade bit), or ACTIVE
//                                                with the final SAK
//   ACTIVE  READ, WRITE (Ultralight)          answers; stays ACTIVE
//           HALT                              -> HALT
//   any     RF reset                          -> IDLE
//
// Any other command received in READY or ACTIVE (a request, a step of another
// cascade level, a select with another UID, a NAKed read or write) sends the
// card back silently: to HALT if it was woken from HALT, else to IDLE. IDLE
// and HALT cards ignore everything but the requests named above.
//
// Every card hears every command; the board decides which answer reaches the
// PC when several cards answer at once (see ReaderBoard.h).

#include "sim/CardProfile.h"
#include "sim/UltralightMemory.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sim {

enum class CardState { Idle, Ready, Active, Halt };

class Card {
public:
    enum class Answer { None, Ok, Nak };

    explicit Card(CardProfile profile); // profile must be valid (CardProfileProblem empty)

    const CardProfile& Profile() const { return profile_; }
    CardState State() const { return state_; }
    int Level() const { return level_; } // cascade level while READY (1 or 2)
    bool WokenFromHalt() const { return fromHalt_; }

    // The memory of a kind of the Ultralight family; nullptr for other kinds.
    UltralightMemory* Ultralight() { return memory_ ? &*memory_ : nullptr; }
    const UltralightMemory* Ultralight() const { return memory_ ? &*memory_ : nullptr; }

    void OnRfReset();
    // true when the card answers with its ATQA.
    bool OnRequest(bool wakeUp);
    std::optional<std::array<std::uint8_t, 4>> OnAnticollision(int level);
    // The SAK when the card is selected.
    std::optional<std::uint8_t> OnSelect(int level, const std::array<std::uint8_t, 4>& uidPart);
    // true when an ACTIVE card went to HALT (HALT itself has no answer on air).
    bool OnHalt();
    Answer OnRead(int page, std::array<std::uint8_t, 16>& out);
    Answer OnWrite(int page, BytesView data4);

private:
    void Drop(); // back to IDLE, or to HALT when woken from HALT

    CardProfile profile_;
    CardState state_ = CardState::Idle;
    int level_ = 1;
    bool fromHalt_ = false;
    std::optional<UltralightMemory> memory_;
};

} // namespace sim
