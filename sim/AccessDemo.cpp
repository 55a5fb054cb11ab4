#include "sim/AccessDemo.h"

#include <algorithm>

namespace sim {

namespace {

// Line addresses by situation, in the order of AccessSituation.
constexpr int LineAddress[3][2] = {
    {ConfigImage::CardPollingLine1, ConfigImage::CardPollingLine2},
    {ConfigImage::AuthorizedLine1, ConfigImage::AuthorizedLine2},
    {ConfigImage::UnauthorizedLine1, ConfigImage::UnauthorizedLine2},
};

bool SlotMatches(const std::array<std::uint8_t, ConfigImage::SlotSize>& slot, BytesView uid)
{
    if (slot[0] == ConfigImage::EmptySlotByte)
        return false;
    constexpr auto shortSize = static_cast<std::size_t>(Iso14443::SingleUidSize);
    if (slot[0] == Iso14443::CascadeTag)
        return uid.size() == static_cast<std::size_t>(Iso14443::DoubleUidSize)
               && std::equal(uid.begin(), uid.end(), slot.begin() + 1);
    return uid.size() >= shortSize
           && std::equal(slot.begin(), slot.begin() + shortSize, uid.begin());
}

} // namespace

DisplayLines DefaultLines(AccessSituation situation)
{
    switch (situation) {
    case AccessSituation::Polling:
        return {"  Orvanta RFID  ", " Present a card "};
    case AccessSituation::Authorised:
        return {" Access granted ", "   Door open    "};
    case AccessSituation::Unauthorised:
        return {" Access denied  ", "  Unknown card  "};
    }
    return {};
}

AccessConfig ReadAccessConfig(const BoardEeprom& eeprom)
{
    AccessConfig config;
    config.modeActive = eeprom.Read(ConfigImage::ModeFlag) == ConfigImage::ModeActive;
    for (int n = 0; n < ConfigImage::SlotCount; ++n) {
        for (int j = 0; j < ConfigImage::SlotSize; ++j)
            config.uidSlots[static_cast<std::size_t>(n)][static_cast<std::size_t>(j)] =
                eeprom.Read(ConfigImage::UidList + ConfigImage::SlotSize * n + j);
    }
    for (int s = 0; s < 3; ++s) {
        for (int line = 0; line < 2; ++line) {
            const int at = LineAddress[s][line];
            auto& slot = config.lines[static_cast<std::size_t>(s)][static_cast<std::size_t>(line)];
            if (eeprom.Read(at) == ConfigImage::DefaultTextMark) {
                slot.reset();
                continue;
            }
            std::string text;
            for (int k = 0; k < ConfigImage::LineLength; ++k)
                text.push_back(static_cast<char>(eeprom.Read(at + k)));
            slot = std::move(text);
        }
    }
    return config;
}

bool IsAuthorised(const AccessConfig& config, BytesView uid)
{
    return std::any_of(config.uidSlots.begin(), config.uidSlots.end(),
                       [&](const auto& slot) { return SlotMatches(slot, uid); });
}

DisplayLines LinesFor(const AccessConfig& config, AccessSituation situation)
{
    const DisplayLines defaults = DefaultLines(situation);
    const auto& lines = config.lines[static_cast<std::size_t>(situation)];
    return {lines[0].value_or(defaults[0]), lines[1].value_or(defaults[1])};
}

} // namespace sim
