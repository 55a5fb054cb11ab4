// What the windows and orvanta-cli say about NDEF writes and the one-step
// read-only lock: the refusals of a composition and of a plan, the
// questions before a write, and what the tag holds after it.
#pragma once

#include "tags/NdefCompose.h"
#include "tags/NdefLock.h"
#include "tags/NdefPlan.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

// "the URI record "https://…"", "the Wi-Fi record "Home"", "the empty NDEF
// message", "the NDEF message of 3 records" (file contents): what a write
// writes, for questions and summaries; outside text escaped and quoted.
QString NdefWhatText(const std::vector<NdefRecordRequest>& records);
QString NdefMessageFileText(const std::vector<std::uint8_t>& message);

// Why the records cannot be composed (composed.error not NdefComposeOk).
QString NdefComposeRefusalText(const ComposedMessage& composed);

// Why the message is not written (plan.error not NdefPlanOk); card: the
// memory the plan was made from.
QString NdefRefusalText(const NdefPlan& plan, const TagMemory& card);

// " The capability container (E1 10 6D 00) is wrong: …" when it claims more
// than the kind's user memory, else empty.
QString WrongContainerText(const NdefPlan& plan, const TagMemory& card);

// The question before a new capability container on a blank page 3.
QString NdefContainerQuestion(const NdefPlan& plan);

// "Write the URI record "…" to pages 4-7 of the card 04 …? What the pages
// hold now is lost." with the wrong-container note.
QString NdefWriteQuestion(const NdefPlan& plan, const std::vector<NdefRecordRequest>& records,
                          const QString& what, const TagMemory& card,
                          const std::vector<std::uint8_t>& uid);

// After the write: "The tag holds the new message." and the like.
QString NdefOutcomeText(NdefOutcome outcome);

// Why the NDEF area is not made read-only (plan.error not NdefLockOk).
QString NdefLockRefusalText(const NdefLockPlan& plan);

// The question before the lock, asked every time: it cannot be undone on
// this tag, the kind, the pages.
QString NdefLockQuestion(const NdefLockPlan& plan, const std::vector<std::uint8_t>& uid);

// A row label of the NDEF tree ("URI record", "SSID") in the user's language;
// a label the table does not know as it came.
QString NdefLabelText(const std::string& label);
