// diff A B: the pages two dump files differ on, each with its role, without
// the board. Exit status 0 when they are equal, 1 when they differ.
#include "cli/CliContext.h"
#include "cli/DumpFileSteps.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "dumps/DumpFile.h"
#include "text/JsonLine.h"

#include <string>
#include <vector>

namespace {

// A side without the page is the empty string.
std::string SideHex(const std::optional<PageBytes>& bytes)
{
    return bytes ? CompactHex(bytes->data(), bytes->size()) : std::string();
}

std::string DifferenceJson(const PageDifference& difference)
{
    return JsonLine()
        .Add("page", difference.page)
        .Add("role", PageRoleName(difference.role))
        .Add("a", SideHex(difference.a))
        .Add("b", SideHex(difference.b))
        .Text();
}

} // namespace

int RunDiff(CliContext& context)
{
    if (context.args.words.size() != 2)
        return context.Usage("diff takes two dump files");
    LoadedDump a;
    LoadedDump b;
    if (!LoadDumpFile(context, context.args.words[0], a)
        || !LoadDumpFile(context, context.args.words[1], b))
        return ExitCode::FileFailed;

    const std::vector<PageDifference> differences = DumpPageDifferences(a, b);
    const int status = differences.empty() ? ExitCode::Done : ExitCode::Differ;
    if (context.args.json) {
        std::vector<std::string> pages;
        for (const PageDifference& difference : differences)
            pages.push_back(DifferenceJson(difference));
        context.console.Out(JsonLine()
                                .AddBool("equal", differences.empty())
                                .Add("kind", TagKindName(a.pages))
                                .Add("pages_a", a.pages)
                                .Add("pages_b", b.pages)
                                .AddRaw("differing", JsonRawArray(pages))
                                .Text());
        return status;
    }
    context.console.Out(DifferenceSummary(a, b, differences.size()).toStdString());
    for (const PageDifference& difference : differences)
        context.console.Out(DifferenceLine(difference).toStdString());
    return status;
}
