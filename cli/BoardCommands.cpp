// ports, eeprom, uids, lcd and raw: the board itself, through the widget-free
// transfers of readerconfig/ and the frame exchange of link/.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/JsonLine.h"
#include "cli/ReaderNames.h"
#include "files/UserFile.h"
#include "link/ByteText.h"
#include "link/FrameExchange.h"
#include "link/PortChoice.h"
#include "protocol/Iso14443.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/CardListFile.h"
#include "readerconfig/ConfigTransfer.h"
#include "readerconfig/EepromTransfer.h"
#include "tags/TagActivation.h"

#include <QSerialPortInfo>
#include <QString>
#include <algorithm>
#include <map>

namespace {

constexpr char ByIdFolder[] = "/dev/serial/by-id";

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

// The six display lines by the number lcd takes, and their names.
struct DisplayLine {
    ConfigImage::Address address;
    const char* name;
};

constexpr DisplayLine DisplayLines[] = {
    {ConfigImage::CardPollingLine1, "card polling, line 1"},
    {ConfigImage::CardPollingLine2, "card polling, line 2"},
    {ConfigImage::UnauthorizedLine1, "unauthorised card, line 1"},
    {ConfigImage::UnauthorizedLine2, "unauthorised card, line 2"},
    {ConfigImage::AuthorizedLine1, "authorised card, line 1"},
    {ConfigImage::AuthorizedLine2, "authorised card, line 2"},
};

} // namespace

int RunPorts(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("ports takes no arguments");
    std::map<std::string, std::string> names; // tty -> by-id path
    for (const ByIdName& entry : ReadByIdFolder(ByIdFolder))
        names[entry.target] = std::string(ByIdFolder) + "/" + entry.name;
    struct Port {
        bool ftdi;
        std::string byId, path, vendorProduct, serial, description;
    };
    std::vector<Port> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        Port port;
        port.path = info.systemLocation().toStdString();
        port.ftdi = info.hasVendorIdentifier() && info.vendorIdentifier() == 0x0403;
        if (const auto it = names.find(port.path); it != names.end())
            port.byId = it->second;
        if (info.hasVendorIdentifier() && info.hasProductIdentifier())
            port.vendorProduct = QStringLiteral("%1:%2")
                                     .arg(info.vendorIdentifier(), 4, 16, QLatin1Char('0'))
                                     .arg(info.productIdentifier(), 4, 16, QLatin1Char('0'))
                                     .toStdString();
        port.serial = info.serialNumber().toStdString();
        port.description = info.description().toStdString();
        ports.push_back(port);
    }
    // FTDI first; by by-id name, ports without one after those, then by path.
    std::stable_sort(ports.begin(), ports.end(), [](const Port& a, const Port& b) {
        if (a.ftdi != b.ftdi)
            return a.ftdi;
        if (a.byId.empty() != b.byId.empty())
            return !a.byId.empty();
        return a.byId != b.byId ? a.byId < b.byId : a.path < b.path;
    });
    for (const Port& port : ports) {
        if (context.args.json) {
            context.console.Out(JsonLine()
                                    .Add("path", port.path)
                                    .Add("byId", port.byId)
                                    .AddBool("ftdi", port.ftdi)
                                    .Add("vendorProduct", port.vendorProduct)
                                    .Add("serial", port.serial)
                                    .Add("description", port.description)
                                    .Text());
            continue;
        }
        std::string line = Shown(port.byId.empty() ? port.path : port.byId);
        if (!port.byId.empty())
            line += "  " + Shown(port.path);
        if (!port.vendorProduct.empty())
            line += "  " + port.vendorProduct;
        if (!port.serial.empty())
            line += "  serial " + Shown(port.serial);
        if (!port.description.empty())
            line += "  " + Shown(port.description);
        context.console.Out(line);
    }
    return ExitCode::Done;
}

int RunEeprom(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.size() != 2 || (words[0] != "backup" && words[0] != "restore"))
        return context.Usage("eeprom takes: eeprom backup FILE | eeprom restore FILE [--yes]");
    const std::string& path = words[1];
    if (words[0] == "backup") {
        if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
            return status;
        const EepromTransfer read = ReadEeprom(context.Reader(), ShowProgress(context, "reading"));
        context.console.EndProgress();
        if (!read.ok) {
            context.console.Error("reading the EEPROM failed at address "
                                  + std::to_string(read.failedAt) + "; nothing was saved.");
            return ExitCode::Failed;
        }
        FileFacts facts;
        const std::string_view bytes(reinterpret_cast<const char*>(read.image.data()),
                                     read.image.size());
        if (const int result = SaveUserFile(path, bytes, &facts); result != FileOk)
            return FileError(context, path, "saving the backup", result, facts);
        return ExitCode::Done;
    }
    std::string bytes;
    FileFacts facts;
    if (const int result = ReadUserFile(path, EepromSize, bytes, &facts); result != FileOk)
        return FileError(context, path, "reading the backup", result, facts);
    if (bytes.size() != EepromSize) {
        context.console.Error(Shown(path) + ": is " + std::to_string(bytes.size())
                              + " bytes; an EEPROM backup holds " + std::to_string(EepromSize)
                              + ". Nothing was written.");
        return ExitCode::FileFailed;
    }
    const ByteBuffer wanted(bytes.begin(), bytes.end());
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    const EepromTransfer current = ReadEeprom(context.Reader(), ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (!current.ok) {
        context.console.Error("reading the EEPROM failed at address "
                              + std::to_string(current.failedAt) + "; nothing was written.");
        return ExitCode::Failed;
    }
    const int differing = CountDifferences(current.image, wanted);
    if (differing == 0) {
        context.console.Error("the EEPROM holds the backup already: nothing to write.");
        context.console.Out("written 0 bytes");
        return ExitCode::Done;
    }
    if (!context.console.Confirm("Write the " + std::to_string(differing) + " bytes of "
                                     + Shown(path)
                                     + " that differ to the board's EEPROM? What they hold now "
                                       "is lost.",
                                 context.args.Flag("--yes")))
        return ExitCode::Refused;
    const EepromTransfer write = WriteEepromDifferences(context.Reader(), current.image, wanted,
                                                        ShowProgress(context, "writing"));
    context.console.EndProgress();
    context.console.Out("written " + std::to_string(write.written) + " bytes");
    if (!write.ok) {
        context.console.Error("writing the EEPROM failed at address "
                              + std::to_string(write.failedAt)
                              + "; the bytes after it are as "
                                "they were.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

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

int RunLcd(CliContext& context)
{
    const auto& words = context.args.words;
    const bool toDefault = context.args.Flag("--default");
    if (words.size() != (toDefault ? 1u : 2u))
        return context.Usage("lcd takes: lcd LINE TEXT | lcd LINE --default (LINE 1 to 6)");
    const std::optional<long> number = ParseNumber(words[0], 1, 6);
    if (!number)
        return context.Usage("the display line is 1 to 6, not '" + Shown(words[0]) + "'");
    const DisplayLine& line = DisplayLines[*number - 1];
    ByteBuffer bytes;
    if (!toDefault) {
        const QString text = QString::fromStdString(words[1]);
        if (text.isEmpty() || text.size() > ConfigImage::LineLength)
            return context.Usage("a display line holds 1 to "
                                 + std::to_string(ConfigImage::LineLength) + " characters");
        // A character outside ISO 8859-1 becomes '?', as the window stores it.
        for (const QChar c : text)
            bytes.push_back(static_cast<std::uint8_t>(c.unicode() <= 0xFF ? c.unicode() : u'?'));
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    ReaderCommands& reader = context.Reader();
    const bool stored =
        toDefault ? reader.WriteConfigByte(line.address, ConfigImage::DefaultTextMark) == 0
                  : WriteDisplayLine(reader, line.address, bytes, {});
    reader.SendControlCommand(ReaderProtocol::Command::ControlAccessConfig);
    if (!stored) {
        context.console.Error(std::string("writing the display text (") + line.name + ") failed.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

int RunRaw(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.empty())
        return context.Usage("raw takes: raw CMD [PAYLOAD...] [--expect N]");
    const auto command = ParseHexBytes(words[0]);
    if (!command || command->size() != 1)
        return context.Usage("the command is one byte in hex, not '" + Shown(words[0]) + "'");
    ByteBuffer payload;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto bytes = ParseHexBytes(words[i]);
        if (!bytes)
            return context.Usage("the payload is bytes in hex, not '" + Shown(words[i]) + "'");
        payload.insert(payload.end(), bytes->begin(), bytes->end());
    }
    if (payload.size() > ReaderProtocol::MaxPayload)
        return context.Usage("a payload holds at most 255 bytes");
    int expected = std::max(0, AnswerDataCount((*command)[0]));
    if (const auto value = context.args.Value("--expect")) {
        const std::optional<long> count = ParseNumber(*value, 0, 255);
        if (!count)
            return context.Usage("--expect takes a data count from 0 to 255");
        expected = static_cast<int>(*count);
    }
    if (const int status = context.OpenBoard(BoardUse::Raw); status != ExitCode::Done)
        return status;
    ByteBuffer answer(static_cast<std::size_t>(expected));
    const ReaderResult result = ExchangeFrame(context.connection->Link(), (*command)[0], payload,
                                              static_cast<int>(payload.size()), answer, expected);
    if (result == FrameError || result == LinkError) {
        context.console.Error(ResultText(result));
        return ExitCode::Failed;
    }
    const auto status = static_cast<std::uint8_t>(result);
    const std::string data = result == 0 ? CompactHex(answer.data(), answer.size()) : "";
    if (context.args.json)
        context.console.Out(JsonLine()
                                .Add("command", CommandName((*command)[0]))
                                .Add("status", StatusName(status))
                                .Add("code", status)
                                .Add("data", data)
                                .Text());
    else
        context.console.Out(StatusName(status) + (data.empty() ? "" : " " + data));
    return result == 0 ? ExitCode::Done : ExitCode::Failed;
}
