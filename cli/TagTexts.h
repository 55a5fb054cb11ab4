// The words orvanta-cli prints about a Type 2 tag: the end of a read, the
// page map, the summary of a write. Tag content in them is escaped.
#pragma once

#include "tags/LockMap.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <string>
#include <vector>

// Why a read did not give the whole tag, for the user; empty when it did.
std::string ReadProblem(const TagRead& read);
// One line a page: "  4 (0x04)  03 0F D1 01  ....  user data  locked".
std::vector<std::string> PageMapLines(const std::vector<std::uint8_t>& memory, int pages);
// What the lock bits say, a line a group: "static lock 0F 00: pages 3-7
// locked", "page 3: capability container E1 10 3E 00", "dynamic lock 00 00
// 00: no pages locked", "CFGLCK clear (ACCESS 00): pages 131-132 writable".
std::vector<std::string> LockSummaryLines(const LockMap& map);
// Written, skipped by reason, failed, not reached: one line each that applies.
std::vector<std::string> WriteSummaryLines(const WritePlan& plan, const WriteReport& report);
// Why a plan refused pages AUTH0 protects (WritePlanProtected).
std::string ProtectedWords(const WritePlan& plan);
// "serial number", "not ticked" ... as the summary names the reason.
const char* SkipReasonWords(SkipReason reason);
