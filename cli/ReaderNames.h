// The reader's command codes by name, for the trace and the raw command;
// the status bytes and results in words come from tagtext/, as the
// windows' do.
#pragma once

#include "link/FrameExchange.h"
#include "tagtext/ReaderText.h"

#include <cstdint>
#include <string>

// "READ", "ACTIVATE_RESET_REQA" ...; "UNKNOWN" for a code the board does not know.
const char* CommandName(std::uint8_t command);
// The data count of a command's full answer; -1 for an unknown command.
int AnswerDataCount(std::uint8_t command);
// ReaderResultText for the console: "0x0C (the card refused)".
std::string ResultText(ReaderResult result);
