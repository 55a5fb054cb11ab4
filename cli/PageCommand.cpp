// page write N HEX: one page written with the guards of tags/, a one-way
// page only when its option names it.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/TagSteps.h"
#include "cli/TagTexts.h"
#include "tags/LockMap.h"
#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <algorithm>
#include <array>

namespace {

constexpr int PageSize = 4;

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
    if (!bytes || bytes->size() != PageSize)
        return context.Usage("a page takes four bytes in hex (e.g. 01020304), not '"
                             + Shown(words[2]) + "'");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    if (*page >= card.pages) {
        context.console.Error("the card is a " + TagKindName(card.pages) + ": it has no page "
                              + std::to_string(*page) + ". Nothing was written.");
        return ExitCode::Failed;
    }
    std::array<std::uint8_t, PageSize> four{};
    std::copy(bytes->begin(), bytes->end(), four.begin());
    const int number = static_cast<int>(*page);
    const WritePlan plan = PlanPageWrite(card.memory, number, four);
    const std::string named = "page " + std::to_string(number);
    const PageRole role =
        RoleOfPage(TagKindOfSize(card.pages), number, card.memory.data() + 3 * PageSize);
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSerialNumber:
        context.console.Error("pages 0 and 1 hold the serial number: they are never written.");
        return ExitCode::Refused;
    case WritePlanProtected:
        context.console.Error(ProtectedWords(plan));
        return ExitCode::Refused;
    case WritePlanUnknownKind:
        context.console.Error("the card is a " + TagKindName(card.pages)
                              + " of no known kind: what " + named
                              + " holds is unknown. Nothing was written.");
        return ExitCode::Refused;
    default:
        context.console.Error(named + " cannot be written. Nothing was written.");
        return ExitCode::Failed;
    }
    if (plan.pages.empty()) {
        const SkipReason why =
            plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
        if (why == SkipReason::Unchanged) {
            context.console.Error("the card holds these bytes in " + named
                                  + " already: nothing to write.");
            return ExitCode::Done;
        }
        context.console.Error(named + " (" + PageRoleName(role)
                              + ") is not written: " + SkipReasonWords(why) + ".");
        return why == SkipReason::Locked ? ExitCode::Failed : ExitCode::Refused;
    }
    // A one-way page only when its option names it.
    const OneWayChoice choice{context.args.Flag("--locks"), context.args.Flag("--otp"),
                              context.args.Flag("--config")};
    if (plan.HasOneWayPages() && !ChoiceNames(choice, role)) {
        context.console.Error(named + " (" + PageRoleName(role)
                              + ") is one-way: its bits can never be cleared. Name it with "
                              + OptionForRole(role) + " to write it. Nothing was written.");
        return ExitCode::Refused;
    }
    return ConfirmAndWrite(context, plan, card, "the given bytes");
}
