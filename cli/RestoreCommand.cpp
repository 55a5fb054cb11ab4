// restore FILE: a dump written back to the tag with the guarded writes of
// tags/, as the Card Memory window runs them.
#include "cli/CliContext.h"
#include "cli/DumpFileSteps.h"
#include "cli/ExitCode.h"
#include "cli/TagSteps.h"
#include "dumps/DumpFile.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tags/TagRead.h"
#include "tags/TagWrite.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagWriteText.h"

#include <QString>

namespace {

} // namespace

int RunRestore(CliContext& context)
{
    if (context.args.words.size() != 1)
        return context.Usage("restore takes one dump file");
    const std::string& file = context.args.words[0];
    LoadedDump dump;
    if (!LoadDumpFile(context, file, dump))
        return ExitCode::FileFailed;
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const OneWayChoice choice{context.args.Flag("--locks"), context.args.Flag("--otp"),
                              context.args.Flag("--config")};
    const WritePlan plan = PlanDumpWrite(dump.memory, card.memory, choice);
    if (plan.error != WritePlanOk) {
        context.console.Error(
            RestoreRefusalText(plan, dump.memory.Pages(), card.pages).toStdString());
        return ExitCode::Refused;
    }
    return ConfirmAndWrite(context, plan, card, Shown(file));
}
