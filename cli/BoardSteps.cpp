#include "cli/BoardSteps.h"

#include "cli/ExitCode.h"

TransferProgress ShowProgress(CliContext& context, const char* what)
{
    return [&context, what](int percent) { context.console.Progress(what, percent, 100); };
}

int FileError(CliContext& context, const std::string& path, const char* doing, int result,
              const FileFacts& facts)
{
    context.console.Error(Shown(path) + ": " + doing
                          + " failed: " + Shown(DescribeFileResult(result, facts)));
    return ExitCode::FileFailed;
}
