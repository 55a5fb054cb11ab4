// ndef read [--save FILE], ndef write RECORD..., ndef format, ndef lock: the
// tag's NDEF content, a message composed of one or several records (or the
// empty message, or a message file) written through the plan the Card
// Memory window uses, and the NDEF area made read-only for good.
//
// The records of ndef write, in any number and order:
//   uri URL | text TEXT [--lang xx] | mime TYPE FILE
//   wifi --ssid S [--key K] [--auth open|wpa-personal|wpa2-personal|wpa-wpa2-personal]
//   vcard --name N [--tel T] [--email E]
// or, alone, file MESSAGE.ndef (a raw NDEF message).
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/TagSteps.h"
#include "feed/StopSignals.h"
#include "files/UserFile.h"
#include "tags/Ndef.h"
#include "tags/NdefCompose.h"
#include "tags/NdefLock.h"
#include "tags/NdefPlan.h"
#include "tags/NdefView.h"
#include "tags/NdefWrite.h"
#include "tagtext/NdefText.h"
#include "text/HexText.h"
#include "text/JsonLine.h"

#include <algorithm>
#include <optional>

namespace {

constexpr std::size_t MaxMessageFile = 0xFFFE;

std::string Words(const QString& text)
{
    return text.toStdString();
}

// The message of the first NDEF Message TLV.
std::optional<std::vector<std::uint8_t>> MessageOf(const NdefContent& content)
{
    for (const Tlv& tlv : content.tlvs) {
        if (tlv.tag == std::uint8_t(TlvType::NdefMessage))
            return tlv.value;
    }
    return std::nullopt;
}

std::string RecordJson(const NdefRecord& record)
{
    JsonLine line;
    line.Add("kind", RecordKindName(record.kind)).Add("tnf", record.tnf).Add("type", record.type);
    if (!record.uri.empty() || record.kind == RecordKind::Uri)
        line.Add("uri", record.uri);
    if (record.kind == RecordKind::Text || record.kind == RecordKind::SmartPoster)
        line.Add("text", record.text).Add("language", record.language);
    std::vector<std::string> fields;
    for (const RecordField& field : record.fields)
        fields.push_back(JsonLine().Add("name", field.name).Add("value", field.value).Text());
    line.AddRaw("fields", JsonRawArray(fields));
    line.Add("payload", CompactHex(record.payload));
    return line.Text();
}

int SaveMessage(CliContext& context, const NdefContent& content, const std::string& path)
{
    const std::optional<std::vector<std::uint8_t>> message = MessageOf(content);
    if (!message) {
        context.console.Error("the tag holds no NDEF message: nothing was saved.");
        return ExitCode::Failed;
    }
    FileFacts facts;
    const std::string_view bytes(reinterpret_cast<const char*>(message->data()), message->size());
    if (const int result = SaveUserFile(path, bytes, &facts); result != FileOk)
        return FileError(context, path, "saving the NDEF message", result, facts);
    return ExitCode::Done;
}

int RunRead(CliContext& context)
{
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const NdefContent content = DecodeType2(card.memory);
    if (const std::optional<std::string> path = context.args.Value("--save")) {
        if (const int status = SaveMessage(context, content, *path); status != ExitCode::Done)
            return status;
    }
    if (context.args.json) {
        std::vector<std::string> records;
        for (const Tlv& tlv : content.tlvs) {
            for (const NdefRecord& record : tlv.records)
                records.push_back(RecordJson(record));
        }
        std::vector<std::string> problems;
        for (const NdefFinding& finding : content.findings)
            problems.push_back(NdefProblemText(finding.problem));
        context.console.Out(JsonLine()
                                .AddBool("formatted", content.cc.Formatted())
                                .AddRaw("records", JsonRawArray(records))
                                .AddRaw("problems", JsonStringArray(problems))
                                .Text());
        return ExitCode::Done;
    }
    for (const NdefViewRow& row : DescribeNdef(content, EscapeDigits::Lower)) {
        const std::string indent(static_cast<std::size_t>(row.depth) * 2, ' ');
        context.console.Out(indent + Shown(row.label) + (row.value.empty() ? "" : ": ")
                            + Shown(row.value) + (row.problem ? "  (problem)" : ""));
    }
    return ExitCode::Done;
}

// What ndef write|format writes: records to compose, or a message file.
struct NdefJob {
    std::vector<NdefRecordRequest> records;
    std::optional<std::string> file;
};

// The exit status of a composition refused: the command line's fault, but
// for a message file that is not one.
int ComposeStatus(int error)
{
    return error == NdefComposeBadMessage ? ExitCode::FileFailed : ExitCode::Usage;
}

int PlanStatus(int error)
{
    if (error == NdefWriteBadLanguage)
        return ExitCode::Usage;
    if (error == NdefPlanLocked)
        return ExitCode::Failed;
    return ExitCode::Refused;
}

int Write(CliContext& context, const NdefJob& job)
{
    ComposedMessage message;
    QString what;
    if (job.file) {
        std::string bytes;
        FileFacts facts;
        if (const int result = ReadUserFile(*job.file, MaxMessageFile, bytes, &facts);
            result != FileOk)
            return FileError(context, *job.file, "reading the NDEF message", result, facts);
        message = CheckedNdefMessage({bytes.begin(), bytes.end()});
        what = NdefMessageFileText(message.bytes);
    } else {
        message = ComposeNdefMessage(job.records);
        what = NdefWhatText(job.records);
    }
    if (message.error != NdefComposeOk) {
        context.console.Error(Words(NdefComposeRefusalText(message)));
        return ComposeStatus(message.error);
    }
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const NdefPlan plan = PlanNdefWrite(card.memory, {message.bytes, context.args.Flag("--otp")});
    if (plan.error != NdefPlanOk) {
        context.console.Error(Words(NdefRefusalText(plan, card.memory)));
        return PlanStatus(plan.error);
    }
    if (plan.pages.pages.empty()) {
        context.console.Error("The card holds " + Words(what) + " already: nothing to write.");
        return ExitCode::Done;
    }
    const bool yes = context.args.Flag("--yes");
    if (!plan.container.empty()
        && !context.console.Confirm(Words(NdefContainerQuestion(plan)), yes))
        return ExitCode::Refused;
    if (!context.console.Confirm(
            Words(NdefWriteQuestion(plan, job.records, what, card.memory, card.uid)), yes))
        return ExitCode::Refused;
    InstallStopSignals();
    const WriteReport report = WriteNdefPlanned(
        context.Reader(), card.uid, plan,
        [&context](int done, int all) { context.console.Progress("writing pages", done, all); },
        [] { return StopRequested(); });
    context.console.EndProgress();
    const int status = ReportWrite(context, plan.pages, report);
    if (const NdefOutcome outcome = NdefWriteOutcome(plan, report); outcome != NdefOutcome::New)
        context.console.Error(Words(NdefOutcomeText(outcome)));
    return status;
}

int Lock(CliContext& context)
{
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const NdefLockPlan plan = PlanNdefLock(card.memory);
    if (plan.error != NdefLockOk) {
        context.console.Error(Words(NdefLockRefusalText(plan)));
        return plan.error == NdefLockAlreadyLocked ? ExitCode::Done : ExitCode::Refused;
    }
    if (!context.console.Confirm(Words(NdefLockQuestion(plan, card.uid)),
                                 context.args.Flag("--yes")))
        return ExitCode::Refused;
    const WriteReport report = WritePlannedPages(
        context.Reader(), card.uid, plan.pages.pages,
        [&context](int done, int all) { context.console.Progress("writing pages", done, all); });
    context.console.EndProgress();
    return ReportWrite(context, plan.pages, report);
}

// The options that go with one record kind only.
struct RecordOptions {
    const char* kind;
    std::vector<const char*> options;
};

const RecordOptions OptionsOfKinds[] = {
    {"text", {"--lang"}},
    {"wifi", {"--ssid", "--key", "--auth"}},
    {"vcard", {"--name", "--tel", "--email"}},
};

std::string Value(const CliContext& context, const char* option)
{
    return context.args.Value(option).value_or(std::string());
}

// The records named by words from index 1 on; an empty optional with the
// usage error printed when they make no sense.
std::optional<NdefJob> ParseRecords(CliContext& context, int& status)
{
    const auto& words = context.args.words;
    NdefJob job;
    std::vector<std::string> kinds;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& kind = words[i];
        const std::size_t left = words.size() - i - 1;
        NdefRecordRequest r;
        if ((kind == "uri" || kind == "text") && left >= 1) {
            r.kind = kind == "uri" ? ComposeKind::Uri : ComposeKind::Text;
            r.content = words[++i];
            r.language = context.args.Value("--lang").value_or("en");
        } else if (kind == "mime" && left >= 2) {
            r.kind = ComposeKind::Mime;
            r.content = words[++i];
            const std::string path = words[++i];
            std::string bytes;
            FileFacts facts;
            if (const int result = ReadUserFile(path, MaxMessageFile, bytes, &facts);
                result != FileOk) {
                status = FileError(context, path, "reading the MIME payload", result, facts);
                return std::nullopt;
            }
            r.bytes.assign(bytes.begin(), bytes.end());
        } else if (kind == "wifi") {
            r.kind = ComposeKind::Wifi;
            r.content = Value(context, "--ssid");
            r.key = Value(context, "--key");
            const std::string auth = context.args.Value("--auth").value_or("wpa2-personal");
            if (!ParseWifiAuth(auth, r.auth)) {
                status = context.Usage("--auth takes open, wpa-personal, wpa2-personal or "
                                       "wpa-wpa2-personal");
                return std::nullopt;
            }
        } else if (kind == "vcard") {
            r.kind = ComposeKind::Vcard;
            r.content = Value(context, "--name");
            r.phone = Value(context, "--tel");
            r.mail = Value(context, "--email");
        } else if (kind == "file" && left == 1 && i == 1) {
            job.file = words[++i];
            kinds.push_back(kind);
            continue;
        } else {
            status = context.Usage("ndef write takes records: uri URL | text TEXT [--lang xx] | "
                                   "mime TYPE FILE | wifi --ssid S [--key K] [--auth A] | "
                                   "vcard --name N [--tel T] [--email E]; or file MESSAGE.ndef "
                                   "alone");
            return std::nullopt;
        }
        if (r.content.empty() && r.kind != ComposeKind::Wifi && r.kind != ComposeKind::Vcard) {
            status = context.Usage("the record's content is empty");
            return std::nullopt;
        }
        kinds.push_back(kind);
        job.records.push_back(std::move(r));
    }
    for (const RecordOptions& rule : OptionsOfKinds) {
        const bool named = std::find(kinds.begin(), kinds.end(), rule.kind) != kinds.end();
        for (const char* option : rule.options) {
            if (context.args.Value(option) && !named) {
                status = context.Usage(std::string(option) + " goes with ndef write " + rule.kind);
                return std::nullopt;
            }
        }
    }
    return job;
}

} // namespace

int RunNdef(CliContext& context)
{
    const auto& words = context.args.words;
    const std::string verb = words.empty() ? std::string() : words[0];
    if (context.args.Value("--save") && verb != "read")
        return context.Usage("--save goes with ndef read");
    if (verb == "read" && words.size() == 1) {
        if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
            return status;
        return RunRead(context);
    }
    if (verb == "lock" && words.size() == 1)
        return Lock(context);
    std::optional<NdefJob> job;
    int status = ExitCode::Usage;
    if (verb == "format" && words.size() == 1)
        job = NdefJob{};
    else if (verb == "write" && words.size() >= 2)
        job = ParseRecords(context, status);
    else
        return context.Usage("ndef takes: ndef read [--save FILE] | ndef write RECORD... | "
                             "ndef format | ndef lock");
    if (!job)
        return status;
    if (verb == "format") {
        for (const RecordOptions& rule : OptionsOfKinds) {
            for (const char* option : rule.options) {
                if (context.args.Value(option))
                    return context.Usage(std::string(option) + " goes with ndef write "
                                         + rule.kind);
            }
        }
    }
    return Write(context, *job);
}
