#include "cardmemory/LockText.h"

#include "cardmemory/CardMemoryText.h"
#include "tags/TagWrite.h"

#include <algorithm>
#include <bit>

namespace {

std::vector<int> PagesOf(const std::vector<PageRun>& runs)
{
    std::vector<int> pages;
    for (const PageRun& run : runs) {
        for (int page = run.first; page <= run.last; ++page)
            pages.push_back(page);
    }
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

// "3-7, 9, 12-15".
QString Runs(const std::vector<PageRun>& runs)
{
    return QString::fromStdString(PageListText(PagesOf(runs)));
}

// "page 3", "pages 3-7, 9", "no pages".
QString PageList(const std::vector<PageRun>& runs)
{
    const std::size_t count = PagesOf(runs).size();
    if (count == 0)
        return QStringLiteral("no pages");
    return (count == 1 ? QStringLiteral("page ") : QStringLiteral("pages ")) + Runs(runs);
}

QString Locked(const QString& title, const LockBytes& group)
{
    return title + QLatin1Char(' ') + HexText(group.bytes) + QStringLiteral(": ")
           + PageList(group.locked) + QStringLiteral(" locked");
}

// The static block-lock bits by the areas they freeze: "OTP, 4-9, 10-15".
QString StaticBlockLocks(const std::vector<PageRun>& frozen)
{
    QStringList names;
    for (const PageRun& run : frozen)
        names << (run.first == 3 && run.last == 3 ? QStringLiteral("OTP") : Runs({run}));
    return names.join(QStringLiteral(", "));
}

QString StaticNote(const LockBytes& group)
{
    QString note = Locked(QStringLiteral("Static lock"), group);
    if (!group.frozen.empty())
        note += QStringLiteral("; block-locked: ") + StaticBlockLocks(group.frozen);
    return note;
}

QString OtpNote(const LockMap& map)
{
    const std::vector<std::uint8_t> bytes = {
        std::uint8_t(map.otpBits >> 24), std::uint8_t(map.otpBits >> 16),
        std::uint8_t(map.otpBits >> 8), std::uint8_t(map.otpBits)};
    if (map.otpIsCapabilityContainer)
        return QStringLiteral("Page 3 holds a capability container: ") + HexText(bytes);
    return QStringLiteral("OTP bits: %1 (%2 of 32 set)")
        .arg(HexText(bytes))
        .arg(std::popcount(map.otpBits));
}

QString DynamicNote(const LockBytes& group)
{
    if (!group.read)
        return QStringLiteral("Dynamic lock: page %1 not read").arg(group.page);
    QString note = Locked(QStringLiteral("Dynamic lock"), group);
    if (!group.frozen.empty())
        note += QStringLiteral("; block-locked: ") + Runs(group.frozen);
    return note;
}

QString ConfigurationNote(const ConfigurationLock& config)
{
    const int cfg1 = config.cfg0 + 1;
    if (!config.read)
        return QStringLiteral("Configuration lock: page %1 not read").arg(cfg1);
    return QStringLiteral("%1 (ACCESS %2): pages %3-%4 %5")
        .arg(config.locked ? QStringLiteral("CFGLCK set") : QStringLiteral("CFGLCK clear"),
             HexText({config.access}))
        .arg(config.cfg0)
        .arg(cfg1)
        .arg(config.locked ? QStringLiteral("locked") : QStringLiteral("not locked"));
}

} // namespace

QStringList LockNotes(const LockMap& map)
{
    QStringList notes;
    if (map.staticLock.read)
        notes << StaticNote(map.staticLock);
    if (map.otpRead)
        notes << OtpNote(map);
    if (map.dynamicLock.page >= 0)
        notes << DynamicNote(map.dynamicLock);
    if (map.configuration.cfg0 >= 0)
        notes << ConfigurationNote(map.configuration);
    return notes;
}
