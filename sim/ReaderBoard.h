#pragma once

// The simulated reader board: the firmware's command handler, the cards in
// its field, its EEPROM, its LC display and its open-collector output.
//
// Wire side: Receive() takes the bytes the PC sends; every complete request
// frame is answered at once into the output queue, which TakeOutput() drains
// (answers and unasked text, in the order produced). Answer sizes and status
// codes: ReaderProtocol.h and BoardStatus.h. A frame of a known command whose
// length byte does not fit answers BadLength; an unknown command answers
// UnknownCommand; both status-only.
//
// Anticollision rule: when several READY cards answer the anticollision of a
// cascade level, the board resolves to the card whose four bytes of that
// level are the lowest, compared byte by byte as unsigned numbers in the
// order sent (so at level 1 a 7-byte UID counts with its cascade tag 0x88).
// Cards with the same level bytes stay together until a later level tells
// them apart. At the select, READY cards whose bytes do not match drop out
// (to IDLE, or to HALT if woken from HALT). A REQA or WUPA that wakes several
// cards answers the ATQA of the card this rule puts first. So the poll sequence
// 0x42, then HALT and 0x40 until an activation fails, lists every card once,
// in ascending order of their level-1 bytes, and then answers NoCard.
//
// Modes, switched by the control codes (each acknowledged with A5 00 00):
//   Standby        after power-up when the mode flag (EEPROM 256) is not 0xA5
//   Terminal       after 0xF0: one line of text is sent unasked for each card
//                  that enters the field, e.g.
//                  "Mifare Ultralight UID: 04 A1 B2 C3 D4 E5 F6\r\n"
//   CardCommands   after 0xF1
//   AccessControl  after 0xF3, or after power-up with the mode flag 0xA5
// Every command is served in every mode. Power-up and 0xF3 (re)load the
// access-control configuration from the EEPROM; writes take effect on the
// display and output only then.
//
// In AccessControl mode the display shows the polling lines while no card is
// in the field; otherwise it judges the card an activation would select (the
// anticollision rule above): authorised lines and the output switched on for
// a listed UID, unauthorised lines and the output off for any other. The
// demo's own polling does not change the card states the PC sees. Other modes
// show a fixed text and keep the output off.

#include "sim/AccessDemo.h"
#include "sim/BoardEeprom.h"
#include "sim/Bytes.h"
#include "sim/Card.h"
#include "sim/CardProfile.h"
#include "sim/FrameReceiver.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace sim {

enum class BoardMode { Standby, Terminal, CardCommands, AccessControl };

enum class PlaceResult { Placed, InvalidCard, DuplicateUid };

class ReaderBoard {
public:
    ReaderBoard();
    explicit ReaderBoard(const BoardEeprom& eeprom);

    // ---- wire side
    void Receive(BytesView bytes);
    Bytes TakeOutput();
    std::size_t PendingOutput() const { return output_.size(); }
    // Drops a partial request frame (a pause on the line).
    void FrameGap() { receiver_.Reset(); }
    // Bytes the board sends of its own accord (terminal testing).
    void SendUnsolicited(BytesView bytes);

    // ---- the field
    PlaceResult PlaceCard(const CardProfile& profile);
    bool RemoveCard(BytesView uid);
    // A tear: the card with uid leaves the field right after it has taken
    // `writes` more page writes (0: at once). The card pulled is kept, with
    // its memory as the last write left it (Pulled()).
    void PullAfterWrites(BytesView uid, int writes);
    const Card* Pulled() const { return pulled_.get(); }
    void RemoveAllCards();
    // In the order placed.
    std::vector<const Card*> Field() const;
    Card* FindCard(BytesView uid);
    const Card* FindCard(BytesView uid) const;

    // ---- EEPROM (direct access: no frames, no effect until a reload)
    BoardEeprom& Eeprom() { return eeprom_; }
    const BoardEeprom& Eeprom() const { return eeprom_; }

    // ---- modes, LC display, output
    BoardMode Mode() const { return mode_; }
    const AccessConfig& LoadedConfig() const { return config_; }
    // Meaningful in AccessControl mode.
    AccessSituation Situation() const;
    DisplayLines Display() const;
    bool OutputActive() const;

    // Power off and on: cards to IDLE, partial frame and output dropped,
    // mode from the mode flag, configuration reloaded. EEPROM and field stay.
    void PowerCycle();

    // Frames handled since construction (for tests and the program's log).
    std::uint64_t FramesHandled() const { return framesHandled_; }
    // Bytes skipped while looking for a sync byte, since construction.
    std::uint64_t SkippedBytes() const { return receiver_.SkippedBytes(); }

private:
    void Handle(const RequestFrame& frame);
    void Answer(std::uint8_t status, BytesView data = {});
    void AnswerStatus(std::uint8_t status);
    void EnterMode(BoardMode mode);
    void AnnounceCard(const Card& card);

    // Steps on air, each heard by every card.
    void RfReset();
    std::uint8_t Request(bool wakeUp, std::array<std::uint8_t, 2>& atqa);
    std::uint8_t Anticollision(int level, std::array<std::uint8_t, 4>& part);
    std::uint8_t Select(int level, const std::array<std::uint8_t, 4>& part, std::uint8_t& sak);
    std::uint8_t Halt();
    std::uint8_t Activate(bool resetFirst, bool wakeUp, Bytes& answer);
    const Card* DemoCard() const;

    void CountWrite(const Card& card);

    std::vector<std::unique_ptr<Card>> field_;
    Bytes pullUid_;
    int writesBeforePull_ = -1; // -1: no pull pending
    std::unique_ptr<Card> pulled_;
    BoardEeprom eeprom_;
    AccessConfig config_;
    BoardMode mode_ = BoardMode::Standby;
    FrameReceiver receiver_;
    std::deque<std::uint8_t> output_;
    std::uint64_t framesHandled_ = 0;
};

} // namespace sim
