#pragma once

// What a card is, before it enters the field: its kind, UID, ATQA and SAK.
//
// Kinds and their values (ATQA in on-air byte order, byte 0 first):
//
//   kind        ATQA   SAK (level 1 / final)   UID
//   Ultralight  44 00  04 / 00                 7 bytes, byte 0 = 0x04 (maker)
//   Classic1K   04 00  08                      4 bytes
//   Classic4K   02 00  18                      4 bytes
//   DesFire     44 03  04 / 20                 7 bytes
//   Custom      given  given (final)           4 or 7 bytes
//   NTAG213/215/216, Ultralight EV1 (20 and 41 pages), Ultralight C: as
//   Ultralight (their memories: sim/TagLayout.h)
//
// A 4-byte UID is one cascade level; a 7-byte UID is two: level 1 carries the
// cascade tag 0x88 and UID bytes 0..2, level 2 bytes 3..6. The select of a
// level that does not complete the UID answers a SAK with the cascade bit
// 0x04. A 4-byte UID must not start with the cascade tag, and a final SAK
// must not carry the cascade bit.

#include "protocol/Iso14443.h"
#include "sim/Bytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sim {

enum class CardKind {
    Ultralight,
    Classic1K,
    Classic4K,
    DesFire,
    Custom,
    Ntag213,
    Ntag215,
    Ntag216,
    UltralightEv1Small, // MF0UL11, 20 pages
    UltralightEv1Large, // MF0UL21, 41 pages
    UltralightC,
};

struct CardProfile {
    CardKind kind = CardKind::Custom;
    std::array<std::uint8_t, 2> atqa{};
    std::uint8_t sak = 0; // the final SAK, after the last cascade level
    Bytes uid;            // 4 or 7 bytes
};

// A card of a standard kind with the kind's ATQA and SAK. Not for Custom.
CardProfile MakeCard(CardKind kind, Bytes uid);
// An arbitrary card.
CardProfile MakeCustomCard(std::array<std::uint8_t, 2> atqa, std::uint8_t sak, Bytes uid);

// Empty when the profile is a valid card, else why not (for messages).
std::string CardProfileProblem(const CardProfile& profile);

// Number of cascade levels of the UID (1 for 4 bytes, 2 for 7 bytes).
int CascadeLevels(const CardProfile& profile);
// The 4 bytes a card sends in the anticollision of cascade level 1 or 2.
std::array<std::uint8_t, 4> LevelBytes(const CardProfile& profile, int level);
// The SAK a card answers to the select of cascade level 1 or 2.
std::uint8_t LevelSak(const CardProfile& profile, int level);

// Short names as the sim program takes them: "ul", "1k", "4k", "desfire",
// "custom", "ntag213", "ntag215", "ntag216", "ulev1-20", "ulev1-41", "ulc".
std::string_view CardKindKey(CardKind kind);
std::optional<CardKind> CardKindFromKey(std::string_view key);
// Every key, in the table's order, joined by ", ".
std::string CardKindKeys();
// Names as the board writes them in terminal mode, e.g. "Mifare Ultralight".
// The board tells cards apart by ATQA and SAK only, so every kind of the
// Ultralight family is a "Mifare Ultralight" to it.
std::string_view CardKindName(CardKind kind);

} // namespace sim
