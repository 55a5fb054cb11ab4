// uids list|add|remove|import|export: the reader's card list, through the
// widget-free transfers of readerconfig/.
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/ReaderNames.h"
#include "files/UserFile.h"
#include "link/ByteText.h"
#include "protocol/Iso14443.h"
#include "readerconfig/CardEnrolment.h"
#include "readerconfig/CardListFile.h"
#include "readerconfig/CardListImport.h"
#include "readerconfig/ConfigTransfer.h"
#include "readerconfig/ReaderConfigText.h"
#include "text/JsonLine.h"

#include <algorithm>

namespace {

using ShownSlots = std::array<ByteBuffer, ConfigImage::SlotCount>;

// The ten slots' bytes as the slot table shows them: the 80 slot bytes and
// nothing else.
bool ReadList(CliContext& context, ShownSlots& shown)
{
    const bool read = ReadUidSlots(context.Reader(), shown, ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (!read)
        context.console.Error("reading the card list from the board failed.");
    return read;
}

int StoreUidSlots(CliContext& context, const UidSlots& list)
{
    const bool written = WriteUidList(context.Reader(), list, ShowProgress(context, "writing"));
    context.console.EndProgress();
    if (!written) {
        Enrolment failed;
        failed.result = EnrolmentResult::WriteFailed;
        context.console.Error(ReaderConfigText::Enrolled(failed).toStdString());
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

int UidsList(CliContext& context)
{
    ShownSlots shown;
    if (!ReadList(context, shown))
        return ExitCode::Failed;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].empty())
            continue;
        const int number = static_cast<int>(i) + 1;
        context.console.Out(
            context.args.json
                ? JsonLine().Add("slot", number).Add("uid", ListedUidHex(shown[i])).Text()
                : std::to_string(number) + " " + ListedUidHex(shown[i]));
    }
    return ExitCode::Done;
}

// The card given, or the one in the field, into the list as Show Cards'
// "Add to Reader List" puts it there; the UID on standard output when it is
// listed afterwards.
int UidsAdd(CliContext& context, const std::optional<ByteBuffer>& uid)
{
    const TransferProgress progress = ShowProgress(context, "writing");
    const Enrolment enrolment = uid ? AddCardsToUidList(context.Reader(), {*uid}, progress)
                                    : EnrolCardInField(context.Reader(), progress);
    context.console.EndProgress();
    std::string said = ReaderConfigText::Enrolled(enrolment).toStdString();
    if (enrolment.result == EnrolmentResult::NoCard)
        said += " (" + ResultText(enrolment.activation) + ")";
    if (enrolment.result != EnrolmentResult::Added) {
        context.console.Error(said);
        return ExitCode::Failed;
    }
    context.console.ErrLine(said);
    context.console.Out(ListedUidHex(SlotView(SlotContentOf(uid ? *uid : enrolment.fieldUid))));
    return ExitCode::Done;
}

int UidsRemove(CliContext& context, const ByteBuffer& uid)
{
    const RemovalResult result =
        RemoveCardFromUidList(context.Reader(), uid, ShowProgress(context, "writing"));
    context.console.EndProgress();
    switch (result) {
    case RemovalResult::Removed:
        return ExitCode::Done;
    case RemovalResult::NotListed:
        context.console.Error(CompactHex(uid.data(), uid.size()) + " is not in the card list.");
        return ExitCode::Failed;
    case RemovalResult::ListIncomplete:
        context.console.Error("reading the card list from the board failed.");
        return ExitCode::Failed;
    case RemovalResult::WriteFailed:
        break;
    }
    Enrolment failed;
    failed.result = EnrolmentResult::WriteFailed;
    context.console.Error(ReaderConfigText::Enrolled(failed).toStdString());
    return ExitCode::Failed;
}

int UidsImport(CliContext& context, const std::string& path)
{
    std::string bytes;
    FileFacts facts;
    if (const int result = ReadUserFile(path, MaxCardListBytes, bytes, &facts); result != FileOk)
        return FileError(context, path, "reading the card list", result, facts);
    const QByteArray file(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (const CardListParse parse = ParseCardList(file); !parse.ok) {
        context.console.Error(Shown(path) + ": "
                              + Shown(ReaderConfigText::CardListRefused(parse).toStdString()));
        return ExitCode::FileFailed;
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    ShownSlots now;
    if (!ReadList(context, now))
        return ExitCode::Failed;
    const CardListImport import = PlanCardListImport(BoxTextsOf(now), file);
    if (import.AsksFirst()
        && !context.console.Confirm(
            ReaderConfigText::ImportQuestion(import.removed, import.blank).toStdString(),
            context.args.Flag("--yes")))
        return ExitCode::Refused;
    return StoreUidSlots(context, import.list);
}

int UidsExport(CliContext& context, const std::string& path)
{
    ShownSlots shown;
    if (!ReadList(context, shown))
        return ExitCode::Failed;
    const QByteArray text = CardListText(BoxTextsOf(shown)).toLatin1();
    FileFacts facts;
    if (const int result = SaveUserFile(
            path, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
            &facts);
        result != FileOk)
        return FileError(context, path, "saving the card list", result, facts);
    return ExitCode::Done;
}

} // namespace

int RunUids(CliContext& context)
{
    const auto& words = context.args.words;
    const std::string verb = words.empty() ? std::string() : words[0];
    const auto usage = [&context] {
        return context.Usage(
            "uids takes: uids list | add [UID] | remove UID | import FILE | export FILE");
    };
    std::optional<ByteBuffer> uid;
    if ((verb == "add" && words.size() == 2) || (verb == "remove" && words.size() == 2)) {
        const auto bytes = ParseHexBytes(words[1]);
        const UidListing listing = bytes ? ListingOf(*bytes) : UidListing::BadSize;
        if (listing == UidListing::BadSize)
            return context.Usage("a UID is 1 to 8 bytes in hex, not '" + Shown(words[1]) + "'");
        if (listing == UidListing::FreeSlotByte)
            return context.Usage("a UID that begins with FF cannot be listed: the reader reads "
                                 "that slot as free");
        uid = ByteBuffer(bytes->begin(), bytes->end());
    } else if (!((verb == "list" || verb == "add") && words.size() == 1)
               && !((verb == "import" || verb == "export") && words.size() == 2)) {
        return usage();
    }
    if (verb == "import")
        return UidsImport(context, words[1]);
    if (context.args.Flag("--yes"))
        return context.Usage("--yes goes with uids import");
    // Enrolling the card in the field needs card mode; the list itself the
    // configuration mode, as the Access Control window takes it.
    const BoardUse use = verb == "add" && !uid ? BoardUse::Cards : BoardUse::AccessConfig;
    if (const int status = context.OpenBoard(use); status != ExitCode::Done)
        return status;
    if (verb == "list")
        return UidsList(context);
    if (verb == "add")
        return UidsAdd(context, uid);
    if (verb == "remove")
        return UidsRemove(context, *uid);
    return UidsExport(context, words[1]);
}
