// The words orvanta-cli prints about a Type 2 tag: the end of a read, the
// page map, the summary of a write. Tag content in them is escaped.
#pragma once

#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <string>
#include <vector>

// Why a read did not give the whole tag, for the user; empty when it did.
std::string ReadProblem(const TagRead& read);
// One line a page: "  4 (0x04)  03 0F D1 01  ....  user data  locked".
std::vector<std::string> PageMapLines(const std::vector<std::uint8_t>& memory, int pages);
// Written, skipped by reason, failed, not reached: one line each that applies.
std::vector<std::string> WriteSummaryLines(const WritePlan& plan, const WriteReport& report);
// "serial number", "not ticked" ... as the summary names the reason.
const char* SkipReasonWords(SkipReason reason);
