#include "link/CardType.h"

#include <array>

namespace {
struct CardTypeRow {
    CardType type;
    unsigned atqa;
    std::uint8_t sak;
    const char* name;
};

constexpr std::array<CardTypeRow, 4> Rows{{
    {CardType::Ultralight, 0x4400, 0x00, "Philips Mifare Ultra Light"},
    {CardType::Mifare1K, 0x0400, 0x08, "Philips Mifare 1K"},
    {CardType::Mifare4K, 0x0200, 0x18, "Philips Mifare 4K"},
    {CardType::DesFire, 0x4403, 0x20, "Philips Mifare DesFire"},
}};
} // namespace

CardType IdentifyCardType(ByteView atqa, std::uint8_t sak)
{
    if (atqa.size() < 2)
        return CardType::Unidentified;
    const unsigned value = atqa[0] * 256u + atqa[1];
    for (const CardTypeRow& row : Rows) {
        if (row.sak == sak && row.atqa == value)
            return row.type;
    }
    return CardType::Unidentified;
}

QString CardTypeName(ByteView atqa, std::uint8_t sak)
{
    const CardType type = IdentifyCardType(atqa, sak);
    for (const CardTypeRow& row : Rows) {
        if (row.type == type)
            return QString::fromLatin1(row.name);
    }
    return QStringLiteral("Unknown IC Type");
}
