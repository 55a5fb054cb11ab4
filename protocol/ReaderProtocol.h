#pragma once

// The reader's wire protocol, shared by the PC side (link/) and the simulated
// board (sim/). Standard library only.
//
// Request  PC -> reader: A5 command N payload[N]
// Answer   reader -> PC: A5 status M data[M]   (no checksum)
// A failing command that normally returns data answers status-only: A5 st 00.

#include <cstdint>

namespace ReaderProtocol {

inline constexpr std::uint8_t Sync = 0xA5;
inline constexpr int HeaderSize = 3;
// Positions in the header of both frames.
inline constexpr int StatusOffset = 1;
inline constexpr int LengthOffset = 2;
inline constexpr int MaxPayload = 255;

namespace Command {
inline constexpr std::uint8_t ResetRf = 0x20;
inline constexpr std::uint8_t Reqa = 0x26;
inline constexpr std::uint8_t Wupa = 0x52;
inline constexpr std::uint8_t Anticollision1 = 0x93;
inline constexpr std::uint8_t Select1 = 0x94;
inline constexpr std::uint8_t Anticollision2 = 0x95;
inline constexpr std::uint8_t Select2 = 0x96;
inline constexpr std::uint8_t Halt = 0x50;
inline constexpr std::uint8_t ActivateReqa = 0x40;      // REQA, anticollision, select
inline constexpr std::uint8_t ActivateWupa = 0x41;      // WUPA, anticollision, select
inline constexpr std::uint8_t ActivateResetReqa = 0x42; // RF reset, REQA, anticollision, select
inline constexpr std::uint8_t ReadPages = 0x30;
inline constexpr std::uint8_t WritePage = 0xA0;
inline constexpr std::uint8_t ReadConfigByte = 0xF6;
inline constexpr std::uint8_t WriteConfigByte = 0xF5;
inline constexpr std::uint8_t ControlTerminal = 0xF0;
inline constexpr std::uint8_t ControlCardMode = 0xF1;
inline constexpr std::uint8_t ControlAccessConfig = 0xF3;
} // namespace Command

// Data count M of each command's full answer.
namespace DataCount {
inline constexpr int Control = 0;
inline constexpr int ReadConfigByte = 1;
inline constexpr int WriteConfigByte = 0;
inline constexpr int ResetRf = 0;
inline constexpr int Activate = 12; // ATQA[2] UID[8] uidLength SAK
inline constexpr int Request = 2;
inline constexpr int Anticollision = 4;
inline constexpr int Select = 1;
inline constexpr int Halt = 0;
inline constexpr int ReadPages = 16;
inline constexpr int WritePage = 0;
} // namespace DataCount

// Where the activation answer's data holds what: ATQA[2] UID[8] uidLength SAK.
// The UID field is eight bytes whatever the card's UID size; uidLength is the
// reader's count, which can be larger than the field.
namespace ActivateAnswer {
inline constexpr int Atqa = 0;
inline constexpr int AtqaSize = 2;
inline constexpr int Uid = 2;
inline constexpr int UidField = 8;
inline constexpr int UidLength = 10;
inline constexpr int Sak = 11;
static_assert(Sak + 1 == DataCount::Activate);
} // namespace ActivateAnswer

// Payload sizes of the commands that carry one.
namespace PayloadCount {
inline constexpr int ReadConfigByte = 2;  // address bit 8, address low byte
inline constexpr int WriteConfigByte = 3; // address bit 8, address low byte, value
inline constexpr int Select = 4;          // UID part of the cascade level
inline constexpr int ReadPages = 1;       // page
inline constexpr int WritePage = 17;      // page, 4 data bytes, 12 zero bytes
} // namespace PayloadCount

} // namespace ReaderProtocol
