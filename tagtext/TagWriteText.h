// What the windows and orvanta-cli say about writing pages to a tag: the
// refusals of a plan, the question before the write with its one-way
// warning, and the summary after it.
#pragma once

#include "tags/TagKind.h"
#include "tags/TagWrite.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// "page 20", "pages 4-39, 41".
QString PagesPhrase(const std::vector<int>& pages);

// "serial number, never written", "one-way, not ticked" ...
QString SkipReasonText(SkipReason reason);

// The summary of a write, a line each that applies: written, not read back,
// skipped by reason, failed, may have been written (no answer), not reached.
QStringList WriteSummaryLines(const WritePlan& plan, const WriteReport& report);
// The same lines joined by "\n".
QString WriteSummary(const WritePlan& plan, const WriteReport& report);

// The one-way warning of a plan that writes one-way or locking bits:
// "Pages 2-3 hold one-way or locking bits (...). They are written last.";
// empty when the plan writes none.
QString OneWayWarning(const WritePlan& plan);

// For a plan that writes an AUTH0 protecting pages (WritePlan::auth0Set):
// the password or key is not written, so the tag is protected with whatever
// it holds. Empty otherwise. RestoreQuestion and PageWriteQuestion end with it.
QString Auth0SetWarning(const WritePlan& plan);

// For a plan refused because AUTH0 protects pages it would write.
QString ProtectedText(const WritePlan& plan);

// Why a dump is not written to the card (plan.error not WritePlanOk):
// another size, a card of no known kind, pages AUTH0 protects.
QString RestoreRefusalText(const WritePlan& plan, int dumpPages, int cardPages);

// "Write pages 4-39 of card.json to the card 04 A1 B2 C3 D4 E5 F6?" and the
// one-way warning after a blank line.
QString RestoreQuestion(const WritePlan& plan, const QString& dumpName,
                        const std::vector<std::uint8_t>& uid);

// A plan with nothing to write: "Nothing to write: card.json holds what the
// card holds." or, when the only pages that differ are one-way pages not
// chosen, which pages those are.
QString NothingToWriteText(const WritePlan& plan, const QString& dumpName);

// Why one page is not written (plan.error not WritePlanOk, or an empty
// plan): pages 0 and 1, no such page, a card of no known kind, AUTH0, or the
// reason the page was skipped. role names the page ("user data").
QString PageWriteRefusalText(const WritePlan& plan, int page, int cardPages, PageRole role);

// "Write 01 02 03 04 to page 5 (user data) of the card 04 ...?" and the
// one-way warning after a blank line.
QString PageWriteQuestion(const WritePlan& plan, int page, const std::array<std::uint8_t, 4>& bytes,
                          PageRole role, const std::vector<std::uint8_t>& uid);
