// The texts of the Card Memory window that do not depend on its widgets:
// its log lines and the messages of its reads, writes and files.
#pragma once

#include "link/FrameExchange.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <QString>
#include <cstdint>
#include <vector>

// "0x0C (the card refused)", "no valid answer from the reader" ...
QString ReaderResultText(ReaderResult result);

// Two upper-case hex digits a byte, a space between.
QString HexText(const std::vector<std::uint8_t>& bytes);

// The log lines of a whole-tag read, ending in CR LF:
// "  <- NTAG215 (135 pages), UID 04 A1 B2 C3 D4 E5 F6, 38 exchanges" or
// "  <- Error: ..." with what was kept.
QString ReadLogLines(const TagRead& read);
// For the user when a read ended midway: what happened and what was kept;
// empty for a complete read and for one that found no card.
QString ReadInterruptedMessage(const TagRead& read);

QString SkipReasonText(SkipReason reason);
// The summary of a write: written, skipped by reason, failed, not reached.
QString WriteSummary(const WritePlan& plan, const WriteReport& report);
