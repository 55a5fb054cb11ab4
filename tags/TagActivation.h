// The activation the whole-tag read and the writes start with, and repeat
// after every NAK: RF reset, REQA, anticollision and select (0x42).
#pragma once

#include "link/FrameExchange.h"

#include <array>
#include <cstdint>
#include <vector>

class ReaderCommands;

struct ActivatedTag {
    std::array<std::uint8_t, 2> atqa{};
    std::vector<std::uint8_t> uid; // as many bytes as the reader counts, at most 8
    std::uint8_t sak = 0;
};

// Fills tag only on success.
ReaderResult ActivateTag(ReaderCommands& reader, ActivatedTag& tag);

// The SAK of the Ultralight family and of every other Type 2 tag.
inline constexpr std::uint8_t Type2Sak = 0x00;

// The first Type 2 tag in the field, whatever else lies beside it (a bank
// card on the desk): the card that answers the RF reset and REQA when it is
// one, else that card is halted and the next is activated with REQA alone
// (0x40), which a halted card does not answer, and so on for a few cards.
// When none of them is a Type 2 tag, tag is the first card that answered
// (its SAK tells the caller). Fails only when no card answers at all.
// exchanges counts the reader exchanges spent.
ReaderResult FindType2Tag(ReaderCommands& reader, ActivatedTag& tag, int& exchanges);

// After a tag is done with: halts it and asks whether another Type 2 tag
// answers REQA (halting every other card it meets), so the user can be told
// which of several tags was used. Leaves the tags halted.
bool AnotherType2TagAnswers(ReaderCommands& reader, int& exchanges);
