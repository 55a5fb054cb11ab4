#include "readerconfig/RemoteRequest.h"

#include "link/ReaderCommands.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/CardEnrolment.h"
#include "readerconfig/CardListImport.h"
#include "readerconfig/ConfigTransfer.h"
#include "readerconfig/DisplayCharacters.h"
#include "readerconfig/DisplayLineStore.h"
#include "readerconfig/ReaderConfigText.h"
#include "text/HexText.h"
#include "text/JsonLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// An id longer than this is no request id; the longest request, a sync of
// ten 8-byte UIDs, is far below LongestRequest.
constexpr qsizetype LongestId = 128;
constexpr std::size_t LongestRequest = 4096;

using ShownSlots = std::array<ByteBuffer, ConfigImage::SlotCount>;

RemoteAnswer Refused(RemoteAnswer answer, std::string why)
{
    answer.ok = false;
    answer.error = std::move(why);
    return answer;
}

// The UID of a request, in hex without separators, or why it is refused.
std::optional<ByteBuffer> UidOf(const QJsonValue& value, std::string& why)
{
    ByteBuffer uid;
    if (!value.isString() || !ParseHexRun(value.toString().toStdString(), uid)) {
        why = "a UID is a string of 1 to 8 bytes in hex";
        return std::nullopt;
    }
    switch (ListingOf(uid)) {
    case UidListing::Listable:
        return uid;
    case UidListing::BadSize:
        why = "a UID is a string of 1 to 8 bytes in hex";
        break;
    case UidListing::FreeSlotByte:
        why = "a UID that begins with FF cannot be listed: the reader reads that slot as free";
        break;
    }
    return std::nullopt;
}

// The display line a request names (1 to 6), or nothing.
const DisplayLine* LineOf(const QJsonValue& value)
{
    const double number = value.toDouble(0);
    if (!value.isDouble() || number < 1 || number > static_cast<double>(DisplayLines.size())
        || number != static_cast<int>(number))
        return nullptr;
    return &DisplayLines[static_cast<std::size_t>(number) - 1];
}

// Adds the list as the reader holds it now to the answer.
RemoteAnswer WithList(ReaderCommands& reader, RemoteAnswer answer)
{
    ShownSlots shown;
    if (!ReadUidSlots(reader, shown, {}))
        return Refused(std::move(answer), "reading the card list from the board failed");
    answer.listed = true;
    for (const ByteBuffer& slot : shown)
        if (!slot.empty())
            answer.uids.push_back(ListedUidHex(slot));
    return answer;
}

RemoteAnswer UidsList(ReaderCommands& reader, const QJsonObject&, RemoteAnswer answer)
{
    answer.ok = true;
    return WithList(reader, std::move(answer));
}

RemoteAnswer UidsAdd(ReaderCommands& reader, const QJsonObject& request, RemoteAnswer answer)
{
    std::string why;
    const std::optional<ByteBuffer> uid = UidOf(request.value(QStringLiteral("uid")), why);
    if (!uid)
        return Refused(std::move(answer), why);
    const Enrolment enrolment = AddCardsToUidList(reader, {*uid}, {});
    answer.ok = enrolment.result == EnrolmentResult::Added;
    if (!answer.ok)
        answer.error = ReaderConfigText::Enrolled(enrolment).toStdString();
    return WithList(reader, std::move(answer));
}

RemoteAnswer UidsRemove(ReaderCommands& reader, const QJsonObject& request, RemoteAnswer answer)
{
    std::string why;
    const std::optional<ByteBuffer> uid = UidOf(request.value(QStringLiteral("uid")), why);
    if (!uid)
        return Refused(std::move(answer), why);
    switch (RemoveCardFromUidList(reader, *uid, {})) {
    case RemovalResult::Removed:
        answer.ok = true;
        break;
    case RemovalResult::NotListed:
        answer.error = CompactHex(*uid) + " is not in the card list";
        break;
    case RemovalResult::ListIncomplete:
        return Refused(std::move(answer), "reading the card list from the board failed");
    case RemovalResult::WriteFailed:
        answer.error = "writing the card list to the board failed";
        break;
    }
    return WithList(reader, std::move(answer));
}

// The whole list: the UIDs given, in the order given, as a card list file
// with one UID a line would import them.
RemoteAnswer UidsSync(ReaderCommands& reader, const QJsonObject& request, RemoteAnswer answer)
{
    const QJsonValue value = request.value(QStringLiteral("uids"));
    const QJsonArray given = value.toArray();
    if (!value.isArray() || given.size() > static_cast<qsizetype>(ConfigImage::SlotCount))
        return Refused(std::move(answer), "uids.sync takes \"uids\": a list of at most "
                                              + std::to_string(ConfigImage::SlotCount) + " UIDs");
    QByteArray file;
    std::vector<ByteBuffer> seen;
    for (const QJsonValue& entry : given) {
        std::string why;
        const std::optional<ByteBuffer> uid = UidOf(entry, why);
        if (!uid)
            return Refused(std::move(answer), why);
        if (std::find(seen.begin(), seen.end(), *uid) != seen.end())
            return Refused(std::move(answer), CompactHex(*uid) + " is given twice");
        seen.push_back(*uid);
        file += QByteArray::fromStdString(SpacedHex(uid->data(), uid->size())) + '\n';
    }
    ShownSlots now;
    if (!ReadUidSlots(reader, now, {}))
        return Refused(std::move(answer), "reading the card list from the board failed");
    const CardListImport import = PlanCardListImport(BoxTextsOf(now), file);
    if (!import.parse.ok)
        return Refused(std::move(answer),
                       ReaderConfigText::CardListRefused(import.parse).toStdString());
    answer.ok = WriteUidList(reader, import.list, {});
    if (!answer.ok)
        answer.error = "writing the card list to the board failed";
    return WithList(reader, std::move(answer));
}

RemoteAnswer LcdSet(ReaderCommands& reader, const QJsonObject& request, RemoteAnswer answer)
{
    const DisplayLine* line = LineOf(request.value(QStringLiteral("line")));
    if (!line)
        return Refused(std::move(answer), "the display line is 1 to 6");
    const QJsonValue value = request.value(QStringLiteral("text"));
    const QString text = value.toString();
    if (!value.isString() || text.isEmpty() || text.size() > ConfigImage::LineLength)
        return Refused(std::move(answer), "a display line holds 1 to "
                                              + std::to_string(ConfigImage::LineLength)
                                              + " characters");
    const DisplayLineBytes bytes = DisplayLineBytesOf(text);
    if (!bytes.ok)
        return Refused(std::move(answer),
                       ReaderConfigText::DisplayLineRefused(bytes).toStdString());
    answer.ok = StoreDisplayLine(reader, *line, bytes.bytes);
    if (!answer.ok)
        answer.error = std::string("writing the display text (") + line->name + ") failed";
    return answer;
}

RemoteAnswer LcdDefault(ReaderCommands& reader, const QJsonObject& request, RemoteAnswer answer)
{
    const DisplayLine* line = LineOf(request.value(QStringLiteral("line")));
    if (!line)
        return Refused(std::move(answer), "the display line is 1 to 6");
    answer.ok = StoreDisplayLine(reader, *line, std::nullopt);
    if (!answer.ok)
        answer.error = std::string("writing the display text (") + line->name + ") failed";
    return answer;
}

struct Operation {
    const char* name;
    RemoteAnswer (*run)(ReaderCommands&, const QJsonObject&, RemoteAnswer);
};

constexpr Operation Operations[] = {
    {"uids.add", UidsAdd},   {"uids.remove", UidsRemove}, {"uids.list", UidsList},
    {"uids.sync", UidsSync}, {"lcd.set", LcdSet},         {"lcd.default", LcdDefault},
};

} // namespace

RemoteAnswer CarryOutRemoteRequest(ReaderCommands& reader, std::string_view json)
{
    RemoteAnswer answer;
    if (json.size() > LongestRequest)
        return Refused(std::move(answer),
                       "a request is at most " + std::to_string(LongestRequest) + " bytes");
    QJsonParseError parsed{};
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray(json.data(), static_cast<qsizetype>(json.size())), &parsed);
    if (parsed.error != QJsonParseError::NoError || !document.isObject())
        return Refused(std::move(answer), "a request is one JSON object");
    const QJsonObject request = document.object();
    const QJsonValue id = request.value(QStringLiteral("id"));
    if (!id.isString() || id.toString().isEmpty() || id.toString().size() > LongestId)
        return Refused(std::move(answer), "a request needs an \"id\": a string of 1 to "
                                              + std::to_string(LongestId) + " characters");
    answer.id = id.toString().toStdString();
    const std::string op = request.value(QStringLiteral("op")).toString().toStdString();
    const auto found = std::find_if(std::begin(Operations), std::end(Operations),
                                    [&](const Operation& o) { return op == o.name; });
    if (found == std::end(Operations))
        return Refused(std::move(answer),
                       "unknown op; one of uids.add, uids.remove, uids.list, uids.sync, "
                       "lcd.set, lcd.default");
    if (const ReaderResult result =
            reader.SendControlCommand(ReaderProtocol::Command::ControlAccessConfig);
        result != 0)
        return Refused(std::move(answer), "the board did not take configuration mode");
    return found->run(reader, request, std::move(answer));
}

std::string RemoteAnswerJson(const RemoteAnswer& answer)
{
    JsonLine json;
    json.Add("id", answer.id).AddBool("ok", answer.ok);
    if (!answer.ok)
        json.Add("error", answer.error);
    if (answer.listed)
        json.AddRaw("uids", JsonStringArray(answer.uids));
    return json.Text();
}
