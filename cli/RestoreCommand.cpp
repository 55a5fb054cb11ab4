// restore FILE: a dump written back to the tag with the guarded writes of
// tags/, as the Card Memory window runs them.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/TagSteps.h"
#include "cli/TagTexts.h"
#include "dumps/DumpFile.h"
#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"

#include <QString>

namespace {

constexpr int PageSize = 4;

} // namespace

int RunRestore(CliContext& context)
{
    if (context.args.words.size() != 1)
        return context.Usage("restore takes one dump file");
    const std::string& file = context.args.words[0];
    const LoadedDump dump = LoadDump(QString::fromStdString(file));
    if (dump.error != DumpOk) {
        context.console.Error(Shown(file)
                              + ": the dump was not loaded: " + Shown(dump.why.toStdString()));
        return ExitCode::FileFailed;
    }
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const OneWayChoice choice{context.args.Flag("--locks"), context.args.Flag("--otp"),
                              context.args.Flag("--config")};
    const WritePlan plan = PlanDumpWrite(dump.memory, card.memory, choice);
    if (plan.error == WritePlanSizeDiffers) {
        context.console.Error("the dump holds " + std::to_string(dump.memory.size() / PageSize)
                              + " pages, the card " + std::to_string(card.pages)
                              + ": a dump is written only to a card of its own size. Nothing "
                                "was written.");
        return ExitCode::Refused;
    }
    if (plan.error == WritePlanProtected) {
        context.console.Error(ProtectedWords(plan));
        return ExitCode::Refused;
    }
    if (plan.error != WritePlanOk) {
        context.console.Error("the card is a " + TagKindName(card.pages)
                              + " of no known kind: where its lock and configuration pages lie "
                                "is unknown. Nothing was written.");
        return ExitCode::Refused;
    }
    return ConfirmAndWrite(context, plan, card, Shown(file));
}
