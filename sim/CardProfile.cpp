#include "sim/CardProfile.h"

#include "sim/TagLayout.h"

#include <algorithm>

namespace sim {

namespace {

struct KindRow {
    CardKind kind;
    std::string_view key;
    std::string_view name;
    std::array<std::uint8_t, 2> atqa;
    std::uint8_t sak;
    int uidSize; // 0: 4 or 7
};

constexpr KindRow Kinds[] = {
    {CardKind::Ultralight, "ul", "Mifare Ultralight", {0x44, 0x00}, 0x00, Iso14443::DoubleUidSize},
    {CardKind::Classic1K, "1k", "Mifare Classic 1K", {0x04, 0x00}, 0x08, Iso14443::SingleUidSize},
    {CardKind::Classic4K, "4k", "Mifare Classic 4K", {0x02, 0x00}, 0x18, Iso14443::SingleUidSize},
    {CardKind::DesFire, "desfire", "Mifare DESFire", {0x44, 0x03}, 0x20, Iso14443::DoubleUidSize},
    {CardKind::Custom, "custom", "ISO14443A card", {0x00, 0x00}, 0x00, 0},
    {CardKind::Ntag213,
     "ntag213",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
    {CardKind::Ntag215,
     "ntag215",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
    {CardKind::Ntag216,
     "ntag216",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
    {CardKind::UltralightEv1Small,
     "ulev1-20",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
    {CardKind::UltralightEv1Large,
     "ulev1-41",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
    {CardKind::UltralightC,
     "ulc",
     "Mifare Ultralight",
     {0x44, 0x00},
     0x00,
     Iso14443::DoubleUidSize},
};

const KindRow& RowOf(CardKind kind)
{
    return *std::find_if(std::begin(Kinds), std::end(Kinds),
                         [kind](const KindRow& r) { return r.kind == kind; });
}

} // namespace

CardProfile MakeCard(CardKind kind, Bytes uid)
{
    const KindRow& row = RowOf(kind);
    return CardProfile{kind, row.atqa, row.sak, std::move(uid)};
}

CardProfile MakeCustomCard(std::array<std::uint8_t, 2> atqa, std::uint8_t sak, Bytes uid)
{
    return CardProfile{CardKind::Custom, atqa, sak, std::move(uid)};
}

std::string CardProfileProblem(const CardProfile& profile)
{
    const KindRow& row = RowOf(profile.kind);
    const int n = static_cast<int>(profile.uid.size());
    if (row.uidSize != 0 && n != row.uidSize)
        return "a " + std::string(row.name) + " UID has " + std::to_string(row.uidSize) + " bytes";
    if (n != Iso14443::SingleUidSize && n != Iso14443::DoubleUidSize)
        return "a UID has 4 or 7 bytes";
    if (n == Iso14443::SingleUidSize && profile.uid[0] == Iso14443::CascadeTag)
        return "a 4-byte UID cannot start with the cascade tag 88";
    if ((profile.sak & Iso14443::CascadeBit) != 0)
        return "the final SAK cannot carry the cascade bit 04";
    return {};
}

int CascadeLevels(const CardProfile& profile)
{
    return static_cast<int>(profile.uid.size()) == Iso14443::SingleUidSize ? 1 : 2;
}

std::array<std::uint8_t, 4> LevelBytes(const CardProfile& profile, int level)
{
    const Bytes& u = profile.uid;
    if (CascadeLevels(profile) == 1)
        return {u[0], u[1], u[2], u[3]};
    if (level == 1)
        return {Iso14443::CascadeTag, u[0], u[1], u[2]};
    return {u[3], u[4], u[5], u[6]};
}

std::uint8_t LevelSak(const CardProfile& profile, int level)
{
    return level < CascadeLevels(profile) ? Iso14443::CascadeBit : profile.sak;
}

std::string_view CardKindKey(CardKind kind)
{
    return RowOf(kind).key;
}

std::optional<CardKind> CardKindFromKey(std::string_view key)
{
    for (const KindRow& r : Kinds) {
        if (r.key == key)
            return r.kind;
    }
    return std::nullopt;
}

std::string CardKindKeys()
{
    std::string keys;
    for (const KindRow& r : Kinds)
        keys += (keys.empty() ? "" : ", ") + std::string(r.key);
    return keys;
}

std::string_view CardKindName(CardKind kind)
{
    return RowOf(kind).name;
}

} // namespace sim
