#pragma once

// Status bytes of the board's answer frames (A5 status M data), as the
// simulated board writes them and the PC side reads them.
//
// A command that returns data answers in full (A5 00 M data) on success and
// status-only (A5 st 00) on failure; a command without data answers A5 st 00
// either way.
//
//   0x00  Ok              the command was carried out.
//   0x01  NoCard          no card answered the REQA or WUPA (of a request or
//                         of a one-step activation).
//   0x0B  NoCardInState   no card answered a later step because none is in
//                         the state the step needs: anticollision and select
//                         (no READY card at that cascade level, or none with
//                         the UID part sent), HALT (no ACTIVE card), page read
//                         and page write (no ACTIVE card).
//   0x0C  CardNak         the ACTIVE card refused: a read of a page above 15,
//                         a write to a read-only or locked page, a read or
//                         write to a card that is not an Ultralight. As with a
//                         real card, a NAK sends the card back to IDLE (or to
//                         HALT if it was woken from HALT).
//   0x0D  UnknownCommand  the command byte is not one the firmware knows.
//   0x0E  BadLength       the length byte does not fit the command.
//   0x0F  BadParameter    a parameter is out of range (an EEPROM address whose
//                         high byte is neither 0 nor 1).
//
// 0x01 and 0x0B are the "no card" codes the PC side relies on.

#include <cstdint>

namespace BoardStatus {
inline constexpr std::uint8_t Ok = 0x00;
inline constexpr std::uint8_t NoCard = 0x01;
inline constexpr std::uint8_t NoCardInState = 0x0B;
inline constexpr std::uint8_t CardNak = 0x0C;
inline constexpr std::uint8_t UnknownCommand = 0x0D;
inline constexpr std::uint8_t BadLength = 0x0E;
inline constexpr std::uint8_t BadParameter = 0x0F;
} // namespace BoardStatus
