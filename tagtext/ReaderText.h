// What the board answered, in words, for the windows and orvanta-cli alike:
// one table of the status bytes, with the name the trace shows and the
// meaning a message gives.
#pragma once

#include "link/FrameExchange.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// "0x01 (no card present)", "0x0C (the card refused)", "no valid answer
// from the reader", "0x42" for a status the board does not send.
QString ReaderResultText(ReaderResult result);

// "OK", "NO_CARD", "CARD_NAK" ...; "0x42" for a status the board does not send.
std::string StatusName(std::uint8_t status);

// Two upper-case hex digits a byte, a space between: "04 A1 B2".
QString HexText(const std::vector<std::uint8_t>& bytes);

// Cut to at most limit characters with "…" at the end: a value quoted from a
// file, a tag or the board stays a readable piece of a message.
inline constexpr int QuotedLimit = 80;
// A whole reason a layer below gave (which quotes values of its own): cut
// only where it would flood a message box or a terminal.
inline constexpr int ReasonLimit = 400;
QString Quoted(const QString& value, int limit = QuotedLimit);
