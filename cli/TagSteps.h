// The steps the tag commands share: the whole-tag read with its progress,
// and a write plan confirmed, carried out and summed up.
#pragma once

#include "cli/CliContext.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <QString>
#include <string>
#include <vector>

TagRead ReadTag(CliContext& context);
// The whole tag, or false with the reason printed (nothing is written then).
bool ReadCompleteTag(CliContext& context, TagRead& read);
// The pages of memory as hex words ("04A1B2C3"), for JSON.
std::vector<std::string> PageHex(const TagMemory& memory);
// Asks (--yes on a terminal-less run), writes, prints the summary; what
// names what is written ("card.json"), question replaces the question a
// restore asks ("Write pages 4-7 of card.json to the card ...?"). A stop
// signal ends the write after the page in flight. ExitCode::Refused when
// not confirmed or when only one-way pages not named differ, Failed when a page failed, got no
// answer or was not reached.
int ConfirmAndWrite(CliContext& context, const WritePlan& plan, const TagRead& card,
                    const std::string& what, const QString& question = {});
// The summary of a write carried out, as lines or one JSON object: Done, or
// Failed when a page failed, got no answer or was not reached.
int ReportWrite(CliContext& context, const WritePlan& plan, const WriteReport& report);
