#include "tagtext/ReaderText.h"

#include "protocol/BoardStatus.h"
#include "tags/HexDigits.h"

#include <QCoreApplication>

namespace {

struct StatusRow {
    std::uint8_t status;
    const char* name;
    const char* meaning; // translated in the context "ReaderText"
};

// 0x01 and 0x0B both mean that no card answered: the same words for both.
constexpr StatusRow Statuses[] = {
    {BoardStatus::Ok, "OK", QT_TRANSLATE_NOOP("ReaderText", "done")},
    {BoardStatus::NoCard, "NO_CARD", QT_TRANSLATE_NOOP("ReaderText", "no card present")},
    {BoardStatus::NoCardInState, "NO_CARD_IN_STATE",
     QT_TRANSLATE_NOOP("ReaderText", "no card present")},
    {BoardStatus::CardNak, "CARD_NAK", QT_TRANSLATE_NOOP("ReaderText", "the card refused")},
    {BoardStatus::UnknownCommand, "UNKNOWN_COMMAND",
     QT_TRANSLATE_NOOP("ReaderText", "the board does not know the command")},
    {BoardStatus::BadLength, "BAD_LENGTH",
     QT_TRANSLATE_NOOP("ReaderText", "the length does not fit the command")},
    {BoardStatus::BadParameter, "BAD_PARAMETER",
     QT_TRANSLATE_NOOP("ReaderText", "a parameter is out of range")},
};

const StatusRow* FindStatus(std::uint8_t status)
{
    for (const StatusRow& row : Statuses) {
        if (row.status == status)
            return &row;
    }
    return nullptr;
}

QString HexByteText(std::uint8_t byte)
{
    return QStringLiteral("0x") + QString::fromStdString(HexByte(byte));
}

} // namespace

QString ReaderResultText(ReaderResult result)
{
    if (result == FrameError)
        return QCoreApplication::translate("ReaderText", "no valid answer from the reader");
    if (result == LinkError)
        return QCoreApplication::translate("ReaderText", "the link to the reader failed");
    const auto status = static_cast<std::uint8_t>(result);
    if (result < 0 || result > 0xFF)
        return QStringLiteral("0x") + QString::number(result, 16).toUpper();
    const StatusRow* row = FindStatus(status);
    if (row == nullptr)
        return HexByteText(status);
    return QStringLiteral("%1 (%2)").arg(HexByteText(status),
                                         QCoreApplication::translate("ReaderText", row->meaning));
}

std::string StatusName(std::uint8_t status)
{
    const StatusRow* row = FindStatus(status);
    return row ? row->name : "0x" + HexByte(status);
}

QString HexText(const std::vector<std::uint8_t>& bytes)
{
    return QString::fromStdString(SpacedHex(bytes.data(), bytes.size()));
}

QString Quoted(const QString& value, int limit)
{
    if (value.size() <= limit)
        return value;
    qsizetype keep = limit - 1;
    if (keep > 0 && value.at(keep - 1).isHighSurrogate())
        --keep; // never half a character
    return value.left(keep) + QChar(0x2026);
}
