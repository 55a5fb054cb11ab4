// The steps the tag commands share: the whole-tag read with its progress,
// and a write plan confirmed, carried out and summed up.
#pragma once

#include "cli/CliContext.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <string>
#include <vector>

TagRead ReadTag(CliContext& context);
// The whole tag, or false with the reason printed (nothing is written then).
bool ReadCompleteTag(CliContext& context, TagRead& read);
// The pages of memory as hex words ("04A1B2C3"), for JSON.
std::vector<std::string> PageHex(const std::vector<std::uint8_t>& memory);
// Asks (--yes on a terminal-less run), writes, prints the summary; what
// names what is written ("card.json"). ExitCode::Refused when not
// confirmed, Failed when a page failed or was not reached.
int ConfirmAndWrite(CliContext& context, const WritePlan& plan, const TagRead& card,
                    const std::string& what);
// The summary of a write carried out, as lines or one JSON object: Done,
// or Failed when a page failed or was not reached.
int ReportWrite(CliContext& context, const WritePlan& plan, const WriteReport& report);
