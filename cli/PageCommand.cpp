// page write N HEX: one page written with the guards of tags/, a one-way
// page only when its option names it.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/TagSteps.h"
#include "tags/LockMap.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"
#include "tagtext/TagWriteText.h"

#include <algorithm>
#include <array>

namespace {

// The option that names a one-way page of this role.
const char* OptionForRole(PageRole role)
{
    switch (role) {
    case PageRole::InternalLock:
    case PageRole::DynamicLock:
        return "--locks";
    case PageRole::Otp:
    case PageRole::CapabilityContainer:
        return "--otp";
    default:
        return "--config";
    }
}

// Whether the user's options name a one-way page of this role.
bool ChoiceNames(const OneWayChoice& choice, PageRole role)
{
    const std::string option = OptionForRole(role);
    return option == "--locks" ? choice.lockBytes
           : option == "--otp" ? choice.otp
                               : choice.configuration;
}

// The exit status of a page write that is not carried out: done when the
// card holds the bytes already, failed at the card (no such page, a page
// locked), refused for the guards.
int RefusalStatus(const WritePlan& plan)
{
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSizeDiffers:
        return ExitCode::Failed;
    default:
        return ExitCode::Refused;
    }
    const SkipReason why = plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
    if (why == SkipReason::Unchanged)
        return ExitCode::Done;
    return why == SkipReason::Locked ? ExitCode::Failed : ExitCode::Refused;
}

} // namespace

int RunPage(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.size() != 3 || words[0] != "write")
        return context.Usage("page takes: page write N HEX");
    const std::optional<long> page = ParseNumber(words[1], 0, 255);
    if (!page)
        return context.Usage("the page number must be 0 to 255, not '" + Shown(words[1]) + "'");
    const auto bytes = ParseHexBytes(words[2]);
    if (!bytes || bytes->size() != TagPageSize)
        return context.Usage("a page takes four bytes in hex (e.g. 01020304), not '"
                             + Shown(words[2]) + "'");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    PageBytes four{};
    std::copy(bytes->begin(), bytes->end(), four.begin());
    const int number = static_cast<int>(*page);
    const WritePlan plan = PlanPageWrite(card.memory, number, four);
    const PageRole role = number < card.pages
                              ? RoleOfPage(TagKindOfSize(card.pages), number, card.memory)
                              : PageRole::Unknown;
    if (plan.error != WritePlanOk || plan.pages.empty()) {
        context.console.Error(PageWriteRefusalText(plan, number, card.pages, role).toStdString());
        return RefusalStatus(plan);
    }
    // A one-way page only when its option names it.
    const OneWayChoice choice{context.args.Flag("--locks"), context.args.Flag("--otp"),
                              context.args.Flag("--config")};
    if (plan.HasOneWayPages() && !ChoiceNames(choice, role)) {
        context.console.Error("page " + std::to_string(number) + " (" + PageRoleName(role)
                              + ") is one-way: its bits can never be cleared. Name it with "
                              + OptionForRole(role) + " to write it. Nothing was written.");
        return ExitCode::Refused;
    }
    return ConfirmAndWrite(context, plan, card, "the given bytes",
                           PageWriteQuestion(plan, number, four, role, card.uid));
}
