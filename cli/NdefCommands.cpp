// ndef read, ndef write uri|text, ndef format: the tag's NDEF content, and
// one record (or the empty message) written with the Card Memory window's
// guards: a capability container only on a blank page 3 and confirmed, a
// record only within the kind's user memory, locked pages refused.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/JsonLine.h"
#include "cli/TagSteps.h"
#include "tags/HexDigits.h"
#include "tags/Ndef.h"
#include "tags/NdefView.h"
#include "tags/NdefWrite.h"
#include "tags/TagKind.h"
#include "tags/TagWrite.h"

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
    for (const NdefViewRow& row : DescribeNdef(content)) {
        const std::string indent(static_cast<std::size_t>(row.depth) * 2, ' ');
        context.console.Out(indent + Shown(row.label) + (row.value.empty() ? "" : ": ")
                            + Shown(row.value) + (row.problem ? "  (problem)" : ""));
    }
    return ExitCode::Done;
}

// The bytes of the record from page 4 when a data area of any size held
// it: what it needs, to name it when it does not fit.
std::size_t NeededBytes(bool uri, const std::string& content, const std::string& language)
{
    CapabilityContainer roomy;
    roomy.magic = NdefMagic;
    roomy.dataAreaSize = 1 << 20;
    const NdefImage image =
        uri ? BuildUriImage(roomy, content) : BuildTextImage(roomy, content, language);
    return image.bytes.size();
}

// What is to be written from page 4: nullopt with the refusal printed and
// status set.
struct NdefRequest {
    enum Kind { Uri, Text, Format } kind = Format;
    std::string content;
    std::string language;
};

int Write(CliContext& context, const NdefRequest& request)
{
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    const TagKind* kind = TagKindOfSize(card.pages);
    if (!kind) {
        context.console.Error("the card is a " + TagKindName(card.pages)
                              + " of no known kind: its data area is unknown. Nothing was "
                                "written.");
        return ExitCode::Refused;
    }
    const bool yes = context.args.Flag("--yes");
    std::vector<std::uint8_t> image = card.memory;
    const std::uint8_t* pageThree = card.memory.data() + 3 * PageSize;
    CapabilityContainer cc = ReadCapabilityContainer(pageThree);
    bool newContainer = false;
    const std::size_t userBytes =
        static_cast<std::size_t>(kind->userEnd - NdefFirstPage) * PageSize;
    if (!cc.Formatted()) {
        if (std::any_of(pageThree, pageThree + PageSize, [](std::uint8_t b) { return b != 0; })) {
            context.console.Error("page 3 holds OTP bits (" + SpacedHex(pageThree, PageSize)
                                  + ") and no capability container: NDEF cannot be written to "
                                    "this card. Nothing was written.");
            return ExitCode::Refused;
        }
        const std::vector<std::uint8_t> blank = BlankCapabilityContainer(userBytes);
        if (!context.console.Confirm("The card has no capability container. NDEF needs one in "
                                     "page 3: "
                                         + SpacedHex(blank.data(), blank.size())
                                         + ". Page 3 is one-way (its bits can never be "
                                           "cleared). Write it?",
                                     yes))
            return ExitCode::Refused;
        std::copy(blank.begin(), blank.end(), image.begin() + 3 * PageSize);
        cc = ReadCapabilityContainer(blank.data());
        newContainer = true;
    }
    if (cc.ReadOnly()) {
        context.console.Error("the capability container says the tag is read-only (write access "
                              + std::to_string(cc.writeAccess) + "). Nothing was written.");
        return ExitCode::Refused;
    }

    std::vector<std::uint8_t> ndef;
    if (request.kind == NdefRequest::Format) {
        ndef = EmptyMessage;
    } else {
        const bool uri = request.kind == NdefRequest::Uri;
        const NdefImage built = uri ? BuildUriImage(cc, request.content)
                                    : BuildTextImage(cc, request.content, request.language);
        if (built.error == NdefWriteBadLanguage) {
            context.console.Error("the language code must be 1 to 63 characters. Nothing was "
                                  "written.");
            return ExitCode::Usage;
        }
        if (built.error == NdefWriteDoesNotFit) {
            context.console.Error(
                "the record does not fit: it needs "
                + std::to_string(NeededBytes(uri, request.content, request.language))
                + " bytes from page 4, the card's data area holds "
                + std::to_string(std::min(cc.dataAreaSize, userBytes)) + ". Nothing was written.");
            return ExitCode::Refused;
        }
        if (built.error != NdefWriteOk) {
            context.console.Error("the card is not formatted for NDEF. Nothing was written.");
            return ExitCode::Refused;
        }
        ndef = built.bytes;
    }
    // Within the kind's user pages, whatever the container claims.
    if (ndef.size() > userBytes) {
        context.console.Error("the record does not fit: it needs " + std::to_string(ndef.size())
                              + " bytes from page 4, the " + kind->name + "'s user memory holds "
                              + std::to_string(userBytes) + ". Nothing was written.");
        return ExitCode::Refused;
    }
    std::copy(ndef.begin(), ndef.end(), image.begin() + NdefFirstPage * PageSize);
    const int pages = static_cast<int>(ndef.size()) / PageSize;
    const int first = newContainer ? 3 : NdefFirstPage;
    const WritePlan plan = PlanPagesWrite(image, card.memory, first, NdefFirstPage + pages - first);
    if (const std::vector<int> locked = plan.Skipped(SkipReason::Locked); !locked.empty()) {
        context.console.Error("pages " + PageListText(locked)
                              + " locked: the record cannot be written. Nothing was written.");
        return ExitCode::Failed;
    }
    const std::string what =
        request.kind == NdefRequest::Format
            ? std::string("the empty NDEF message")
            : std::string(request.kind == NdefRequest::Uri ? "the URI record \""
                                                           : "the Text record \"")
                  + Shown(request.content) + "\"";
    if (plan.pages.empty()) {
        context.console.Error("the card holds " + what + " already: nothing to write.");
        return ExitCode::Done;
    }
    return ConfirmAndWrite(context, plan, card, what);
}

} // namespace

int RunNdef(CliContext& context)
{
    const auto& words = context.args.words;
    const std::string verb = words.empty() ? std::string() : words[0];
    NdefRequest request;
    if (verb == "read" && words.size() == 1) {
        if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
            return status;
        return RunRead(context);
    }
    if (verb == "format" && words.size() == 1) {
        request.kind = NdefRequest::Format;
    } else if (verb == "write" && words.size() == 3 && (words[1] == "uri" || words[1] == "text")) {
        request.kind = words[1] == "uri" ? NdefRequest::Uri : NdefRequest::Text;
        request.content = words[2];
        request.language = context.args.Value("--lang").value_or("en");
        if (request.content.empty())
            return context.Usage("the record's content is empty");
    } else {
        return context.Usage(
            "ndef takes: ndef read | ndef write uri URL | ndef write text TEXT [--lang xx] | "
            "ndef format");
    }
    if (context.args.Value("--lang") && request.kind != NdefRequest::Text)
        return context.Usage("--lang goes with ndef write text");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    return Write(context, request);
}
