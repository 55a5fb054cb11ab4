#include "cli/TagSteps.h"

#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/ReaderNames.h"
#include "feed/StopSignals.h"
#include "tags/TagPages.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"
#include "text/JsonLine.h"

namespace {

// The outcome as one JSON line: the pages by what became of them.
std::string ReportJson(const WritePlan& plan, const WriteReport& report)
{
    std::vector<std::string> skipped;
    for (const auto& [page, reason] : plan.skipped)
        skipped.push_back(JsonLine()
                              .Add("page", page)
                              .Add("reason", SkipReasonText(reason).toStdString())
                              .Text());
    std::vector<std::string> failed;
    for (const PageFailure& failure : report.failed)
        failed.push_back(JsonLine()
                             .Add("page", failure.page)
                             .Add("why", failure.result == 0 ? std::string("read back different")
                                                             : ResultText(failure.result))
                             .Text());
    const auto numbers = [](const std::vector<int>& pages) {
        std::vector<std::string> words;
        for (int page : pages)
            words.push_back(std::to_string(page));
        return JsonRawArray(words);
    };
    return JsonLine()
        .AddRaw("written", numbers(report.written))
        .AddRaw("skipped", JsonRawArray(skipped))
        .AddRaw("failed", JsonRawArray(failed))
        .AddRaw("unanswered", numbers(report.unanswered))
        .AddRaw("notReached", numbers(report.notReached))
        .AddRaw("stopped", report.stopped ? "true" : "false")
        .Text();
}

void PrintOutcome(CliContext& context, const WritePlan& plan, const WriteReport& report)
{
    if (context.args.json) {
        context.console.Out(ReportJson(plan, report));
        return;
    }
    for (const QString& line : WriteSummaryLines(plan, report))
        context.console.Out(line.toStdString());
}

} // namespace

// The whole tag, with progress on a terminal.
TagRead ReadTag(CliContext& context)
{
    TagRead read = ReadWholeTag(context.Reader(), [&context](int done, int pages) {
        context.console.Progress("reading pages", done, pages);
    });
    context.console.EndProgress();
    for (const QString& note : {LookalikeNote(read), OtherTagNote(read)}) {
        if (!note.isEmpty())
            context.console.ErrLine(note.toStdString());
    }
    return read;
}

// The whole tag, or the reason it could not be read printed and false.
bool ReadCompleteTag(CliContext& context, TagRead& read)
{
    read = ReadTag(context);
    if (read.Complete())
        return true;
    context.console.Error(ReadProblemText(read).toStdString() + " Nothing was written or saved.");
    return false;
}

std::vector<std::string> PageHex(const TagMemory& memory)
{
    std::vector<std::string> pages;
    for (int page = 0; page < memory.Pages(); ++page) {
        const PageBytes bytes = memory.PageOrZeros(page);
        pages.push_back(CompactHex(bytes.data(), bytes.size()));
    }
    return pages;
}

// The planned writes, confirmed, carried out and summed up. Refused
// (ExitCode::Refused) without a confirmation.
int ConfirmAndWrite(CliContext& context, const WritePlan& plan, const TagRead& card,
                    const std::string& what, const QString& question)
{
    const QString named = QString::fromStdString(what);
    if (plan.pages.empty()) {
        context.console.Error(NothingToWriteText(plan, named).toStdString());
        PrintOutcome(context, plan, {});
        // One-way pages differ that no option named: as refused as a page write of one.
        return plan.OnlyNotChosenDiffer() ? ExitCode::Refused : ExitCode::Done;
    }
    const QString asked = question.isEmpty() ? RestoreQuestion(plan, named, card.uid) : question;
    // An AUTH0 that protects pages with a password this reader cannot write
    // takes a second --yes: one does not confirm it, and a terminal asks.
    const std::size_t yes = context.args.FlagCount("--yes");
    const std::size_t needed = plan.auth0Set >= 0 ? 2 : 1;
    if (yes > 0 && yes < needed) {
        context.console.Error(asked.toStdString()
                              + " Not confirmed: this write takes --yes twice (--yes --yes).");
        return ExitCode::Refused;
    }
    if (!context.console.Confirm(asked.toStdString(), yes >= needed))
        return ExitCode::Refused;
    InstallStopSignals();
    const WriteReport report = WritePlannedPages(
        context.Reader(), card.uid, plan.pages,
        [&context](int done, int all) { context.console.Progress("writing pages", done, all); },
        [] { return StopRequested(); });
    context.console.EndProgress();
    return ReportWrite(context, plan, report);
}

int ReportWrite(CliContext& context, const WritePlan& plan, const WriteReport& report)
{
    PrintOutcome(context, plan, report);
    return report.Complete() ? ExitCode::Done : ExitCode::Failed;
}
