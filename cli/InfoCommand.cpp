// info: the card in the field, and a Type 2 tag's kind, locks and NDEF.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/ReaderNames.h"
#include "cli/TagSteps.h"
#include "link/CardType.h"
#include "tags/LockMap.h"
#include "tags/Ndef.h"
#include "tags/NdefView.h"
#include "tags/TagActivation.h"
#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "tags/TagSummary.h"
#include "tagtext/LockText.h"
#include "tagtext/ProtectionText.h"
#include "tagtext/TagReadText.h"
#include "text/HexText.h"
#include "text/JsonLine.h"

namespace {

std::string TypeName(const std::array<std::uint8_t, 2>& atqa, std::uint8_t sak)
{
    return CardTypeName(ByteView(atqa.data(), atqa.size()), sak).toStdString();
}

} // namespace

int RunInfo(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("info takes no arguments");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    // The Type 2 tag when one lies in the field, whatever card answers first.
    ActivatedTag tag;
    int exchanges = 0;
    if (const ReaderResult result = FindType2Tag(context.Reader(), tag, exchanges); result != 0) {
        context.console.Error(NoCardText(result).toStdString());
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
    if (tag.sak == Type2Sak) {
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
            const auto LinesOf = [](const QStringList& texts) {
                std::vector<std::string> out;
                for (const QString& text : texts)
                    out.push_back(text.toStdString());
                return out;
            };
            const std::vector<std::string> notes = LinesOf(LockNotes(locks));
            const std::vector<std::string> guards =
                LinesOf(ProtectionNotes(DecodeProtection(TagKindOfSize(read.pages), read.memory)));
            json.Add("manufacturer", summary.manufacturer)
                .Add("check", summary.bcc0 + ", " + summary.bcc1)
                .AddRaw("locks", JsonStringArray(notes))
                .AddRaw("protection", JsonStringArray(guards))
                .Add("ndef", record);
            lines.push_back("maker: " + summary.manufacturer);
            lines.push_back("check: " + summary.bcc0 + ", " + summary.bcc1);
            for (const std::string& note : notes)
                lines.push_back("locks: " + note);
            for (const std::string& guard : guards)
                lines.push_back("guard: " + guard);
            lines.push_back("NDEF:  " + Shown(record));
        } else {
            const std::string problem = ReadProblemText(read).toStdString();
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
