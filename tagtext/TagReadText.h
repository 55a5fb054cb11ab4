// What a whole-tag read ended with, in words: the Card Memory window's log
// lines and messages, and the reason orvanta-cli gives.
#pragma once

#include "tags/TagRead.h"

#include <QString>

// The log lines of a whole-tag read, ending in CR LF:
// "  <- NTAG215 (135 pages), UID 04 A1 B2 C3 D4 E5 F6, 38 exchanges" or
// "  <- Error: ..." with what was kept.
QString ReadLogLines(const TagRead& read);
// "Another Type 2 tag answered too; the first to answer, UID …, was read."
// when one did, else empty.
QString OtherTagNote(const TagRead& read);
// For a complete read of a kind that a read-protected larger kind reads
// like (the NTAG203's 42 pages): that nothing read tells the two apart and
// what the larger kind's read would lack; else empty.
QString LookalikeNote(const TagRead& read);
// For the user when a read ended midway: what happened and what was kept;
// empty for a complete read and for one that found no card.
QString ReadInterruptedMessage(const TagRead& read);
// Why a read did not give the whole tag, in one message: no card, not a
// tag of the Ultralight family, or what ReadInterruptedMessage says; empty
// for a complete read.
QString ReadProblemText(const TagRead& read);

// No card answered the activation: "No card in the field: 0x01 (no card present)."
QString NoCardText(ReaderResult result);

// "1 page", "36 pages".
QString PageCount(std::size_t count);
