#pragma once

// The board's stand-alone access-control demo, driven by the configuration
// image in its EEPROM:
//
//   256        mode flag, 0xA5 = the board starts in access-control mode
//   264..343   ten UID slots of 8 bytes
//   344..439   six display lines of 16 bytes: polling 1 and 2, authorised 1
//              and 2, unauthorised 1 and 2
//
// A UID slot whose byte 0 is 0xFF is empty. A slot starting with the cascade
// tag 0x88 holds a 7-byte UID as the anticollision sends it (88, UID bytes
// 0..2, UID bytes 3..6). Any other slot holds 4 bytes in bytes 0..3; it
// matches a card whose UID begins with them, so a 4-byte UID matches exactly
// and a 7-byte UID stored from its activation (7 bytes, the 8th left as it
// was) matches by its first four bytes.
//
// A display line whose byte 0 is 0xFF shows the board's default text for
// that line; any other line shows its 16 bytes.

#include "protocol/ConfigImage.h"
#include "sim/BoardEeprom.h"
#include "sim/CardProfile.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sim {

enum class AccessSituation { Polling, Authorised, Unauthorised };

using DisplayLines = std::array<std::string, 2>; // 16 characters each

// The board's own texts for lines that hold no user text.
DisplayLines DefaultLines(AccessSituation situation);

// The configuration as the board reads it from its EEPROM.
struct AccessConfig {
    bool modeActive = false;
    std::array<std::array<std::uint8_t, ConfigImage::SlotSize>, ConfigImage::SlotCount> uidSlots{};
    // Per situation and line: the user text, or none for the default text.
    std::array<std::array<std::optional<std::string>, 2>, 3> lines{};
};

AccessConfig ReadAccessConfig(const BoardEeprom& eeprom);
bool IsAuthorised(const AccessConfig& config, BytesView uid);
DisplayLines LinesFor(const AccessConfig& config, AccessSituation situation);

} // namespace sim
