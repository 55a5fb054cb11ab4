// uids list|add|remove|import|export: the reader's card list, through the
// widget-free transfers of readerconfig/.
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "text/JsonLine.h"
#include "cli/ReaderNames.h"
#include "files/UserFile.h"
#include "link/ByteText.h"
#include "protocol/Iso14443.h"
#include "readerconfig/CardListFile.h"
#include "readerconfig/ConfigTransfer.h"
#include "tags/TagActivation.h"

#include <algorithm>

namespace {

// The list as the reader holds them: nullopt for a free one.
UidSlots SlotsOf(const ConfigRead& config)
{
    UidSlots list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!config.uids[i].empty())
            list[i] = config.uids[i];
    }
    return list;
}

bool ReadUidSlots(CliContext& context, UidSlots& list)
{
    const ConfigRead config = ReadConfiguration(context.Reader(), ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (!config.uidListComplete) {
        context.console.Error("reading the card list from the board failed.");
        return false;
    }
    list = SlotsOf(config);
    return true;
}

int StoreUidSlots(CliContext& context, const UidSlots& list)
{
    const bool written = WriteUidList(context.Reader(), list, ShowProgress(context, "writing"));
    context.console.EndProgress();
    if (!written) {
        context.console.Error("writing the card list to the board failed.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

// A 7-byte UID goes into its slot in its cascade form (the cascade tag
// 88, then the seven bytes), which the board matches whole; a shorter one
// as it is, which the board matches by its first four bytes.
ByteBuffer SlotBytes(const ByteBuffer& uid)
{
    if (uid.size() != static_cast<std::size_t>(Iso14443::DoubleUidSize))
        return uid;
    ByteBuffer bytes{Iso14443::CascadeTag};
    bytes.insert(bytes.end(), uid.begin(), uid.end());
    return bytes;
}

// The UID a slot holds, without the cascade tag.
std::string SlotHex(const UidSlot& slot)
{
    if (!slot)
        return {};
    const bool cascade =
        slot->size() == ConfigImage::SlotSize && (*slot)[0] == Iso14443::CascadeTag;
    return cascade ? CompactHex(slot->data() + 1, slot->size() - 1)
                   : CompactHex(slot->data(), slot->size());
}

int UidsList(CliContext& context)
{
    UidSlots list;
    if (!ReadUidSlots(context, list))
        return ExitCode::Failed;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i])
            continue;
        const int number = static_cast<int>(i) + 1;
        context.console.Out(context.args.json
                                ? JsonLine().Add("slot", number).Add("uid", SlotHex(list[i])).Text()
                                : std::to_string(number) + " " + SlotHex(list[i]));
    }
    return ExitCode::Done;
}

int UidsAdd(CliContext& context, std::optional<ByteBuffer> uid)
{
    if (!uid) {
        ActivatedTag tag;
        if (const ReaderResult result = ActivateTag(context.Reader(), tag); result != 0) {
            context.console.Error("no card in the field to enrol (" + ResultText(result) + ")");
            return ExitCode::Failed;
        }
        uid = ByteBuffer(tag.uid.begin(), tag.uid.end());
    }
    UidSlots list;
    if (!ReadUidSlots(context, list))
        return ExitCode::Failed;
    const UidSlot wanted = SlotBytes(*uid);
    const std::string hex = SlotHex(wanted);
    if (std::find(list.begin(), list.end(), wanted) != list.end()) {
        context.console.Error(hex + " is enrolled already.");
        context.console.Out(hex);
        return ExitCode::Done;
    }
    const auto free = std::find(list.begin(), list.end(), UidSlot());
    if (free == list.end()) {
        context.console.Error("all " + std::to_string(ConfigImage::SlotCount)
                              + " list of the card list are taken: remove a card first.");
        return ExitCode::Failed;
    }
    *free = wanted;
    if (const int status = StoreUidSlots(context, list); status != ExitCode::Done)
        return status;
    context.console.Out(hex);
    return ExitCode::Done;
}

int UidsRemove(CliContext& context, const ByteBuffer& uid)
{
    UidSlots list;
    if (!ReadUidSlots(context, list))
        return ExitCode::Failed;
    const auto found = std::find(list.begin(), list.end(), UidSlot(SlotBytes(uid)));
    if (found == list.end()) {
        context.console.Error(CompactHex(uid.data(), uid.size()) + " is not in the card list.");
        return ExitCode::Failed;
    }
    found->reset();
    return StoreUidSlots(context, list);
}

// The slots as the Access Control window's boxes show them.
SlotTexts BoxTexts(const UidSlots& list)
{
    SlotTexts boxes;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i])
            boxes[i] = BytesToHex(*list[i], static_cast<int>(list[i]->size()), true);
    }
    return boxes;
}

int UidsImport(CliContext& context, const std::string& path)
{
    std::string bytes;
    FileFacts facts;
    if (const int result = ReadUserFile(path, MaxCardListBytes, bytes, &facts); result != FileOk)
        return FileError(context, path, "reading the card list", result, facts);
    const CardListParse parse =
        ParseCardList(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (!parse.ok) {
        const std::string where =
            "line " + std::to_string(parse.line)
            + (parse.column > 0 ? ", column " + std::to_string(parse.column) : std::string());
        context.console.Error(Shown(path) + ": " + where + ": " + Shown(parse.error.toStdString())
                              + "; nothing was imported.");
        return ExitCode::FileFailed;
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    UidSlots now;
    if (!ReadUidSlots(context, now))
        return ExitCode::Failed;
    // As the window asks: a list that takes cards off the reader is confirmed.
    const int removed = CardsRemoved(BoxTexts(now), parse.boxes);
    const bool blank = CardCount(parse.boxes) == 0;
    if ((blank || removed > 0)
        && !context.console.Confirm(
            std::string(blank ? "The card list is empty. " : "") + "Importing "
                + (blank ? "it" : "this card list") + " removes " + std::to_string(removed)
                + (removed == 1 ? " card" : " cards") + " from the reader. Import it?",
            context.args.Flag("--yes")))
        return ExitCode::Refused;
    UidSlots list;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto uid = ParseHexBytes(parse.boxes[i].toStdString()))
            list[i] = ByteBuffer(uid->begin(), uid->end());
    }
    return StoreUidSlots(context, list);
}

int UidsExport(CliContext& context, const std::string& path)
{
    UidSlots list;
    if (!ReadUidSlots(context, list))
        return ExitCode::Failed;
    const QByteArray text = CardListText(BoxTexts(list)).toLatin1();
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
        if (!bytes || bytes->size() > ConfigImage::SlotSize)
            return context.Usage("a UID is 1 to 8 bytes in hex, not '" + Shown(words[1]) + "'");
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
