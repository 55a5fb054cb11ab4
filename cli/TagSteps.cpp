#include "cli/TagSteps.h"

#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "text/JsonLine.h"
#include "cli/ReaderNames.h"
#include "cli/TagTexts.h"

namespace {

constexpr int PageSize = 4;

std::string OneWayWarning(const WritePlan& plan)
{
    const std::vector<int> pages = OneWayPages(plan);
    if (pages.empty())
        return {};
    return " Pages " + PageListText(pages)
           + " hold one-way or locking bits (lock bits, OTP bits, the capability container, "
             "CFGLCK or PROT, a lower AUTH0): once set they can never be cleared, a page locked "
             "can never be written again, and pages from AUTH0 on take writes only with a "
             "password this reader cannot send. They are written last.";
}

} // namespace

// The whole tag, with progress on a terminal.
TagRead ReadTag(CliContext& context)
{
    TagRead read = ReadWholeTag(context.Reader(), [&context](int done, int pages) {
        context.console.Progress("reading pages", done, pages);
    });
    context.console.EndProgress();
    return read;
}

// The whole tag, or the reason it could not be read printed and false.
bool ReadCompleteTag(CliContext& context, TagRead& read)
{
    read = ReadTag(context);
    if (read.Complete())
        return true;
    context.console.Error(ReadProblem(read) + ": nothing was written or saved.");
    return false;
}

std::vector<std::string> PageHex(const std::vector<std::uint8_t>& memory)
{
    std::vector<std::string> pages;
    for (std::size_t at = 0; at + PageSize <= memory.size(); at += PageSize)
        pages.push_back(CompactHex(memory.data() + at, PageSize));
    return pages;
}

// The planned writes, confirmed, carried out and summed up. Refused
// (ExitCode::Refused) without a confirmation.
int ConfirmAndWrite(CliContext& context, const WritePlan& plan, const TagRead& card,
                    const std::string& what)
{
    if (plan.pages.empty()) {
        context.console.Error("nothing to write: " + what + " holds what the card holds.");
        for (const std::string& line : WriteSummaryLines(plan, {}))
            context.console.Out(line);
        return ExitCode::Done;
    }
    if (!context.console.Confirm("Write pages " + PageListText(plan.PageNumbers()) + " of " + what
                                     + " to the card " + CompactHex(card.uid) + "?"
                                     + OneWayWarning(plan),
                                 context.args.Flag("--yes")))
        return ExitCode::Refused;
    const WriteReport report =
        WritePlannedPages(context.Reader(), card.uid, plan.pages, [&context](int done, int all) {
            context.console.Progress("writing pages", done, all);
        });
    context.console.EndProgress();
    if (context.args.json) {
        std::vector<std::string> skipped;
        for (const auto& [page, reason] : plan.skipped)
            skipped.push_back(
                JsonLine().Add("page", page).Add("reason", SkipReasonWords(reason)).Text());
        std::vector<std::string> failed;
        for (const PageFailure& failure : report.failed)
            failed.push_back(JsonLine()
                                 .Add("page", failure.page)
                                 .Add("why", failure.result == 0 ? "read back different"
                                                                 : ResultText(failure.result))
                                 .Text());
        std::vector<std::string> written, notReached;
        for (int page : report.written)
            written.push_back(std::to_string(page));
        for (int page : report.notReached)
            notReached.push_back(std::to_string(page));
        context.console.Out(JsonLine()
                                .AddRaw("written", JsonRawArray(written))
                                .AddRaw("skipped", JsonRawArray(skipped))
                                .AddRaw("failed", JsonRawArray(failed))
                                .AddRaw("notReached", JsonRawArray(notReached))
                                .Text());
    } else {
        for (const std::string& line : WriteSummaryLines(plan, report))
            context.console.Out(line);
    }
    return report.failed.empty() && report.notReached.empty() ? ExitCode::Done : ExitCode::Failed;
}
