// The reader's command codes and answer statuses by name, for the trace,
// the raw command and the messages of orvanta-cli.
#pragma once

#include "link/FrameExchange.h"

#include <cstdint>
#include <string>

// "READ", "ACTIVATE_RESET_REQA" ...; "UNKNOWN" for a code the board does not know.
const char* CommandName(std::uint8_t command);
// "OK", "NO_CARD", "CARD_NAK" ...; "0x42" for a status the board does not send.
std::string StatusName(std::uint8_t status);
// The data count of a command's full answer; -1 for an unknown command.
int AnswerDataCount(std::uint8_t command);
// For messages: "the card refused (CARD_NAK)", "no valid answer from the board" ...
std::string ResultText(ReaderResult result);
