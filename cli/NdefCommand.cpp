// ndef read, ndef write uri|text, ndef format: the tag's NDEF content, and
// one record (or the empty message) written with the Card Memory window's
// guards: a capability container only on a blank page 3 and confirmed, a
// record only within the kind's user memory, locked pages refused.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/JsonLine.h"
#include "cli/TagSteps.h"
#include "cli/TagTexts.h"
#include "tags/Ndef.h"
#include "tags/NdefPlan.h"
#include "tags/NdefView.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagWrite.h"
#include "text/HexText.h"

#include <algorithm>

namespace {

constexpr int PageSize = 4;
constexpr int NdefFirstPage = 4;

// An NDEF Message TLV of length 0 and a Terminator: the empty message.
const std::vector<std::uint8_t> EmptyMessage = {0x03, 0x00, 0xFE, 0x00};

const char* RecordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Uri:
        return "uri";
    case RecordKind::Text:
        return "text";
    case RecordKind::SmartPoster:
        return "smartposter";
    case RecordKind::Other:
        break;
    }
    return "other";
}

int RunRead(CliContext& context)
{
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const NdefContent content = DecodeType2(card.memory);
    if (context.args.json) {
        std::vector<std::string> records;
        for (const Tlv& tlv : content.tlvs) {
            for (const NdefRecord& record : tlv.records) {
                JsonLine line;
                line.Add("kind", RecordKindName(record.kind))
                    .Add("tnf", record.tnf)
                    .Add("type", record.type);
                if (record.kind == RecordKind::Uri || record.kind == RecordKind::SmartPoster)
                    line.Add("uri", record.uri);
                if (record.kind == RecordKind::Text || record.kind == RecordKind::SmartPoster)
                    line.Add("text", record.text).Add("language", record.language);
                line.Add("payload", CompactHex(record.payload));
                records.push_back(line.Text());
            }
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

// What is to be written from page 4.
struct NdefJob {
    enum Kind { Uri, Text, Format } kind = Format;
    std::string content;
    std::string language;
};

// The empty NDEF message, as a plan with the guards of every write: a new
// capability container on a blank page 3 only, user data pages only.
NdefPlan PlanEmptyMessage(const std::vector<std::uint8_t>& card)
{
    NdefPlan plan;
    plan.kind = TagKindOfSize(static_cast<int>(card.size() / PageSize));
    if (!plan.kind) {
        plan.error = NdefPlanUnknownKind;
        return plan;
    }
    plan.userBytes = static_cast<std::size_t>(plan.kind->userEnd - NdefFirstPage) * PageSize;
    std::vector<std::uint8_t> image = card;
    const std::uint8_t* pageThree = card.data() + 3 * PageSize;
    plan.cc = ReadCapabilityContainer(pageThree);
    if (!plan.cc.Formatted()) {
        if (std::any_of(pageThree, pageThree + PageSize, [](std::uint8_t b) { return b != 0; })) {
            plan.error = NdefPlanOtpBits;
            return plan;
        }
        plan.container = BlankCapabilityContainer(plan.userBytes);
        std::copy(plan.container.begin(), plan.container.end(), image.begin() + 3 * PageSize);
        plan.cc = ReadCapabilityContainer(plan.container.data());
    }
    if (plan.cc.ReadOnly()) {
        plan.error = NdefWriteReadOnly;
        return plan;
    }
    std::copy(EmptyMessage.begin(), EmptyMessage.end(), image.begin() + NdefFirstPage * PageSize);
    const int first = plan.container.empty() ? NdefFirstPage : 3;
    plan.pages = PlanPagesWrite(image, card, first, NdefFirstPage + 1 - first);
    if (plan.pages.error == WritePlanProtected)
        plan.error = NdefPlanProtected;
    else if (!plan.pages.Skipped(SkipReason::Locked).empty())
        plan.error = NdefPlanLocked;
    return plan;
}

int Write(CliContext& context, const NdefJob& job)
{
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const NdefPlan plan =
        job.kind == NdefJob::Format
            ? PlanEmptyMessage(card.memory)
            : PlanNdefWrite(card.memory, {job.kind == NdefJob::Uri, job.content, job.language});
    const std::string kindName = plan.kind ? plan.kind->name : TagKindName(card.pages);
    switch (plan.error) {
    case NdefPlanOk:
        break;
    case NdefPlanUnknownKind:
        context.console.Error("the card is a " + kindName
                              + " of no known kind: its data area is unknown. Nothing was "
                                "written.");
        return ExitCode::Refused;
    case NdefPlanOtpBits:
        context.console.Error("page 3 holds OTP bits ("
                              + SpacedHex(card.memory.data() + 3 * PageSize, PageSize)
                              + ") and no capability container: NDEF cannot be written to this "
                                "card. Nothing was written.");
        return ExitCode::Refused;
    case NdefWriteReadOnly:
        context.console.Error("the capability container says the tag is read-only (write access "
                              + std::to_string(plan.cc.writeAccess) + "). Nothing was written.");
        return ExitCode::Refused;
    case NdefWriteDoesNotFit:
        context.console.Error("the record does not fit: it needs " + std::to_string(plan.needed)
                              + " bytes, and there is room for " + std::to_string(plan.room)
                              + " in the " + kindName + "'s user memory"
                              + (plan.containerClaimsTooMuch
                                     ? " (its capability container claims "
                                           + std::to_string(plan.cc.dataAreaSize)
                                           + " bytes, more than the "
                                           + std::to_string(plan.userBytes) + " bytes there are)"
                                     : std::string())
                              + ". Nothing was written.");
        return ExitCode::Refused;
    case NdefWriteBadLanguage:
        context.console.Error("the language code must be 1 to 63 characters. Nothing was "
                              "written.");
        return ExitCode::Usage;
    case NdefPlanLocked:
        context.console.Error("pages " + PageListText(plan.pages.Skipped(SkipReason::Locked))
                              + " locked: the record cannot be written. Nothing was written.");
        return ExitCode::Failed;
    case NdefPlanProtected:
        context.console.Error(ProtectedWords(plan.pages));
        return ExitCode::Refused;
    default:
        context.console.Error("the card is not formatted for NDEF. Nothing was written.");
        return ExitCode::Refused;
    }
    const std::string what =
        job.kind == NdefJob::Format
            ? std::string("the empty NDEF message")
            : std::string(job.kind == NdefJob::Uri ? "the URI record \"" : "the Text record \"")
                  + Shown(job.content) + "\"";
    if (plan.pages.pages.empty()) {
        context.console.Error("the card holds " + what + " already: nothing to write.");
        return ExitCode::Done;
    }
    const bool yes = context.args.Flag("--yes");
    if (!plan.container.empty()
        && !context.console.Confirm("The card has no capability container. NDEF needs one in "
                                    "page 3: "
                                        + SpacedHex(plan.container.data(), plan.container.size())
                                        + ". Page 3 is one-way (its bits can never be "
                                          "cleared). Write it?",
                                    yes))
        return ExitCode::Refused;
    return ConfirmAndWrite(context, plan.pages, card, what);
}

} // namespace

int RunNdef(CliContext& context)
{
    const auto& words = context.args.words;
    const std::string verb = words.empty() ? std::string() : words[0];
    NdefJob request;
    if (verb == "read" && words.size() == 1) {
        if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
            return status;
        return RunRead(context);
    }
    if (verb == "format" && words.size() == 1) {
        request.kind = NdefJob::Format;
    } else if (verb == "write" && words.size() == 3 && (words[1] == "uri" || words[1] == "text")) {
        request.kind = words[1] == "uri" ? NdefJob::Uri : NdefJob::Text;
        request.content = words[2];
        request.language = context.args.Value("--lang").value_or("en");
        if (request.content.empty())
            return context.Usage("the record's content is empty");
    } else {
        return context.Usage(
            "ndef takes: ndef read | ndef write uri URL | ndef write text TEXT [--lang xx] | "
            "ndef format");
    }
    if (context.args.Value("--lang") && request.kind != NdefJob::Text)
        return context.Usage("--lang goes with ndef write text");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    return Write(context, request);
}
