// info, dump, restore and page write: the whole-tag read and the guarded
// writes of tags/, as the Card Memory window runs them.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/JsonLine.h"
#include "cli/ReaderNames.h"
#include "cli/TagSteps.h"
#include "cli/TagTexts.h"
#include "dumps/DumpFile.h"
#include "link/CardType.h"
#include "tags/HexDigits.h"
#include "tags/LockMap.h"
#include "tags/Ndef.h"
#include "tags/NdefView.h"
#include "tags/TagActivation.h"
#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tags/TagSummary.h"
#include "tags/TagWrite.h"

#include <QString>
#include <algorithm>

namespace {

constexpr int PageSize = 4;

struct FormatName {
    const char* name;
    DumpFormat format;
};

// The dump layouts dumps/ writes, by the name --format takes.
constexpr FormatName DumpFormats[] = {
    {"raw", DumpFormat::Raw},
    {"json", DumpFormat::Json},
    {"pm3bin", DumpFormat::Pm3Binary},
    {"flipper", DumpFormat::Flipper},
};

std::optional<DumpFormat> FormatByName(const std::string& name)
{
    for (const FormatName& row : DumpFormats) {
        if (name == row.name)
            return row.format;
    }
    return std::nullopt;
}

std::string FormatNames()
{
    std::string names;
    for (const FormatName& row : DumpFormats)
        names += (names.empty() ? "" : ", ") + std::string(row.name);
    return names;
}

// As the window's Save Dump takes a name whose type was not chosen: .json is
// Proxmark3 JSON, .nfc a Flipper file, any other raw pages.
DumpFormat FormatOfFileName(const QString& path)
{
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive))
        return DumpFormat::Json;
    if (path.endsWith(QStringLiteral(".nfc"), Qt::CaseInsensitive))
        return DumpFormat::Flipper;
    return DumpFormat::Raw;
}

std::string TypeName(const std::array<std::uint8_t, 2>& atqa, std::uint8_t sak)
{
    return CardTypeName(ByteView(atqa.data(), atqa.size()), sak).toStdString();
}

// The option that names a one-way page of this role.
const char* OptionForRole(PageRole role)
{
    switch (role) {
    case PageRole::InternalLock:
    case PageRole::DynamicLock:
        return "--locks";
    case PageRole::Otp:
    case PageRole::CapabilityContainer:
        return "--otp";
    default:
        return "--config";
    }
}

// Whether the user's options name a one-way page of this role.
bool ChoiceNames(const OneWayChoice& choice, PageRole role)
{
    const std::string option = OptionForRole(role);
    return option == "--locks" ? choice.lockBytes
           : option == "--otp" ? choice.otp
                               : choice.configuration;
}

} // namespace

int RunInfo(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("info takes no arguments");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    ActivatedTag tag;
    if (const ReaderResult result = ActivateTag(context.Reader(), tag); result != 0) {
        context.console.Error("no card in the field (" + ResultText(result) + ")");
        return ExitCode::Failed;
    }
    JsonLine json;
    std::vector<std::string> lines;
    const std::string type = TypeName(tag.atqa, tag.sak);
    json.Add("uid", CompactHex(tag.uid))
        .Add("atqa", CompactHex(tag.atqa.data(), tag.atqa.size()))
        .Add("sak", CompactHex(&tag.sak, 1))
        .Add("type", type);
    lines.push_back("UID:   " + CompactHex(tag.uid));
    lines.push_back("ATQA:  " + CompactHex(tag.atqa.data(), tag.atqa.size()));
    lines.push_back("SAK:   " + CompactHex(&tag.sak, 1));
    lines.push_back("type:  " + type);
    int status = ExitCode::Done;
    if (tag.sak == 0x00) {
        const TagRead read = ReadTag(context);
        if (read.pages > 0) {
            json.Add("kind", TagKindName(read.pages)).Add("pages", read.pages);
            lines.push_back("kind:  " + TagKindName(read.pages));
        }
        if (read.Complete()) {
            const TagSummary summary = SummariseTag(read.memory);
            const LockMap locks = DecodeLocks(TagKindOfSize(read.pages), read.memory);
            const NdefContent ndef = DecodeType2(read.memory);
            std::string record = FirstRecordText(ndef, EscapeDigits::Lower);
            if (record.empty())
                record = ndef.cc.Formatted() ? "no record" : "not formatted for NDEF";
            json.Add("manufacturer", summary.manufacturer)
                .Add("check", summary.bcc0 + ", " + summary.bcc1)
                .AddRaw("locks", JsonStringArray(LockSummaryLines(locks)))
                .Add("ndef", record);
            lines.push_back("maker: " + summary.manufacturer);
            lines.push_back("check: " + summary.bcc0 + ", " + summary.bcc1);
            for (const std::string& note : LockSummaryLines(locks))
                lines.push_back("locks: " + note);
            lines.push_back("NDEF:  " + Shown(record));
        } else {
            const std::string problem = ReadProblem(read);
            json.Add("readProblem", problem);
            lines.push_back("read:  " + problem);
            status = ExitCode::Failed;
        }
    }
    if (context.args.json) {
        context.console.Out(json.Text());
    } else {
        for (const std::string& line : lines)
            context.console.Out(line);
    }
    return status;
}

int RunDump(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("dump takes no arguments (the file is named with -o FILE)");
    std::optional<std::string> file = context.args.Value("-o");
    if (!file)
        file = context.args.Value("--output");
    std::optional<DumpFormat> format;
    if (const auto name = context.args.Value("--format")) {
        format = FormatByName(*name);
        if (!format)
            return context.Usage("--format takes " + FormatNames() + ", not '" + Shown(*name)
                                 + "'");
    }
    if (!file && (format == DumpFormat::Raw || format == DumpFormat::Pm3Binary)
        && context.console.OutIsTerminal())
        return context.Usage(
            "a binary dump is not written to a terminal: name a file with -o FILE");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead read;
    if (!ReadCompleteTag(context, read))
        return ExitCode::Failed;

    if (file) {
        const QString path = QString::fromStdString(*file);
        const DumpFormat chosen = format.value_or(FormatOfFileName(path));
        QString why;
        if (SaveDump(path, chosen, read.memory, why) != DumpOk) {
            context.console.Error(Shown(*file)
                                  + ": the dump was not saved: " + Shown(why.toStdString()));
            return ExitCode::FileFailed;
        }
        context.console.Error("saved " + std::to_string(read.pages) + " pages to " + Shown(*file)
                              + " (" + NameOfDumpFormat(chosen).name + ")");
        return ExitCode::Done;
    }
    if (format) {
        const QByteArray bytes = DumpBytes(*format, read.memory);
        return context.console.OutBytes(
                   std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
                   ? ExitCode::Done
                   : ExitCode::FileFailed;
    }
    if (context.args.json) {
        context.console.Out(JsonLine()
                                .Add("uid", CompactHex(read.uid))
                                .Add("kind", TagKindName(read.pages))
                                .Add("pages", read.pages)
                                .AddRaw("memory", JsonStringArray(PageHex(read.memory)))
                                .Text());
    } else {
        for (const std::string& line : PageMapLines(read.memory, read.pages))
            context.console.Out(line);
    }
    return ExitCode::Done;
}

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

int RunPage(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.size() != 3 || words[0] != "write")
        return context.Usage("page takes: page write N HEX");
    const std::optional<long> page = ParseNumber(words[1], 0, 255);
    if (!page)
        return context.Usage("the page number must be 0 to 255, not '" + Shown(words[1]) + "'");
    const auto bytes = ParseHexBytes(words[2]);
    if (!bytes || bytes->size() != PageSize)
        return context.Usage("a page takes four bytes in hex (e.g. 01020304), not '"
                             + Shown(words[2]) + "'");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead card;
    if (!ReadCompleteTag(context, card))
        return ExitCode::Failed;
    if (*page >= card.pages) {
        context.console.Error("the card is a " + TagKindName(card.pages) + ": it has no page "
                              + std::to_string(*page) + ". Nothing was written.");
        return ExitCode::Failed;
    }
    std::array<std::uint8_t, PageSize> four{};
    std::copy(bytes->begin(), bytes->end(), four.begin());
    const int number = static_cast<int>(*page);
    const WritePlan plan = PlanPageWrite(card.memory, number, four);
    const std::string named = "page " + std::to_string(number);
    const PageRole role =
        RoleOfPage(TagKindOfSize(card.pages), number, card.memory.data() + 3 * PageSize);
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSerialNumber:
        context.console.Error("pages 0 and 1 hold the serial number: they are never written.");
        return ExitCode::Refused;
    case WritePlanProtected:
        context.console.Error(ProtectedWords(plan));
        return ExitCode::Refused;
    case WritePlanUnknownKind:
        context.console.Error("the card is a " + TagKindName(card.pages)
                              + " of no known kind: what " + named
                              + " holds is unknown. Nothing was written.");
        return ExitCode::Refused;
    default:
        context.console.Error(named + " cannot be written. Nothing was written.");
        return ExitCode::Failed;
    }
    if (plan.pages.empty()) {
        const SkipReason why =
            plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
        if (why == SkipReason::Unchanged) {
            context.console.Error("the card holds these bytes in " + named
                                  + " already: nothing to write.");
            return ExitCode::Done;
        }
        context.console.Error(named + " (" + PageRoleName(role)
                              + ") is not written: " + SkipReasonWords(why) + ".");
        return why == SkipReason::Locked ? ExitCode::Failed : ExitCode::Refused;
    }
    // A one-way page only when its option names it.
    const OneWayChoice choice{context.args.Flag("--locks"), context.args.Flag("--otp"),
                              context.args.Flag("--config")};
    if (plan.HasOneWayPages() && !ChoiceNames(choice, role)) {
        context.console.Error(named + " (" + PageRoleName(role)
                              + ") is one-way: its bits can never be cleared. Name it with "
                              + OptionForRole(role) + " to write it. Nothing was written.");
        return ExitCode::Refused;
    }
    return ConfirmAndWrite(context, plan, card, "the given bytes");
}
