// batch uri TEMPLATE | text TEMPLATE | file MESSAGE.ndef | dump FILE
//       [--count N] [--start K] [--csv FILE] [--lock] [--log FILE] [--otp] [--yes]
// Tag after tag: waits for a tag, writes it, reads it back, waits for it to
// leave the field; until N tags have their content, the CSV rows run out,
// or SIGINT, SIGTERM or SIGHUP. A line a tag on standard output; the log
// file gets its CSV row as soon as the tag is done.
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "dumps/DumpFile.h"
#include "feed/StopSignals.h"
#include "files/UserFile.h"
#include "production/BatchLog.h"
#include "production/BatchRun.h"
#include "production/BatchTemplate.h"
#include "production/BatchText.h"
#include "production/CsvTable.h"
#include "tags/NdefCompose.h"
#include "tagtext/NdefText.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace {

// How often the field is looked at while no new tag lies there.
constexpr std::chrono::milliseconds LookInterval{100};
constexpr std::size_t MaxCsvFile = 16 * 1024 * 1024;
constexpr std::size_t MaxMessageFile = 0xFFFE;

std::string Words(const QString& text)
{
    return text.toStdString();
}

bool ParseNumber(const std::string& text, std::uint64_t& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && !text.empty();
}

// The job from the command line and the files it names; ExitCode::Done or
// the status to end with (the reason printed).
int BuildJob(CliContext& context, BatchJob& job)
{
    const std::vector<std::string>& words = context.args.words;
    if (words.size() != 2)
        return context.Usage("batch takes a kind (uri, text, file, dump) and its argument");
    const std::string& kind = words[0];
    const std::string& argument = words[1];
    if (kind == "uri" || kind == "text") {
        job.content = kind == "uri" ? BatchContent::Uri : BatchContent::Text;
        job.pattern = argument;
    } else if (kind == "file") {
        job.content = BatchContent::Message;
        std::string bytes;
        FileFacts facts;
        if (const int result = ReadUserFile(argument, MaxMessageFile, bytes, &facts);
            result != FileOk)
            return FileError(context, argument, "reading the NDEF message", result, facts);
        const ComposedMessage message = CheckedNdefMessage({bytes.begin(), bytes.end()});
        if (message.error != NdefComposeOk) {
            context.console.Error(Words(NdefComposeRefusalText(message)));
            return ExitCode::Refused;
        }
        job.bytes = message.bytes;
    } else if (kind == "dump") {
        job.content = BatchContent::Dump;
        const LoadedDump dump = LoadDump(QString::fromStdString(argument));
        if (dump.error != DumpOk) {
            context.console.Error(Shown(argument) + ": " + Words(dump.why));
            return ExitCode::FileFailed;
        }
        job.dump = dump.memory;
    } else {
        return context.Usage("batch writes uri, text, file or dump, not '" + Shown(kind) + "'");
    }

    if (const auto count = context.args.Value("--count"); count && !ParseNumber(*count, job.count))
        return context.Usage("--count takes a number of tags, not '" + Shown(*count) + "'");
    if (const auto start = context.args.Value("--start"); start && !ParseNumber(*start, job.start))
        return context.Usage("--start takes a number, not '" + Shown(*start) + "'");
    job.lock = context.args.Flag("--lock");
    job.mayFormat = context.args.Flag("--otp");

    if (const auto csv = context.args.Value("--csv")) {
        std::string bytes;
        FileFacts facts;
        if (const int result = ReadUserFile(*csv, MaxCsvFile, bytes, &facts); result != FileOk)
            return FileError(context, *csv, "reading the CSV file", result, facts);
        const CsvTable table = ParseCsv(bytes);
        if (table.error != CsvOk) {
            context.console.Error(Shown(*csv) + ": " + Words(CsvErrorText(table)));
            return ExitCode::FileFailed;
        }
        job.rows = table.rows;
    }
    // Every field the template names must have its value, before the first tag.
    std::vector<std::string> columns;
    if (!job.rows.empty())
        for (const auto& [column, value] : job.rows.front())
            columns.push_back(column);
    if (const ExpandedTemplate checked = CheckTemplate(job.pattern, columns);
        checked.error != BatchTemplateOk)
        return context.Usage(Words(BatchTemplateErrorText(checked.error, checked.field)));
    return ExitCode::Done;
}

} // namespace

int RunBatch(CliContext& context)
{
    BatchJob job;
    if (const int status = BuildJob(context, job); status != ExitCode::Done)
        return status;
    if (job.lock
        && !context.console.Confirm(Words(BatchLockQuestion(job.count)),
                                    context.args.Flag("--yes")))
        return ExitCode::Refused;

    BatchLog log;
    const auto logPath = context.args.Value("--log");
    if (logPath) {
        FileFacts facts;
        if (const int result = log.Open(*logPath, &facts); result != FileOk)
            return FileError(context, *logPath, "opening the log", result, facts);
    }
    InstallStopSignals();
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;

    BatchRun run(job);
    BatchTally tally;
    context.console.ErrLine("Waiting for a tag (SIGINT ends the run)...");
    while (!run.Done() && !StopRequested()) {
        const std::optional<BatchTagResult> result = run.Step(context.Reader());
        if (!result) {
            PauseFor(LookInterval);
            continue;
        }
        tally.Count(result->outcome);
        context.console.Out(Words(BatchTagLine(*result)));
        if (log.IsOpen()) {
            if (const int appended = log.Append(BatchLogRowOf(*result, std::time(nullptr)));
                appended != FileOk) {
                context.console.ErrLine(Words(BatchTallyText(tally)));
                return FileError(context, *logPath, "appending to the log", appended, {});
            }
        }
    }
    context.console.ErrLine(Words(BatchTallyText(tally)));
    if (context.console.OutFailed())
        return ExitCode::FileFailed;
    // A run without an end ends with the stop signal; one with a count or rows
    // that stops before every tag had its content has not done its job.
    const bool endless = job.count == 0 && job.rows.empty();
    if (!run.Done() && !endless)
        return ExitCode::Failed;
    return tally.failed != 0 ? ExitCode::Failed : ExitCode::Done;
}
