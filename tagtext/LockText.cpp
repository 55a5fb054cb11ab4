#include "tagtext/LockText.h"

#include "tags/TagWrite.h"
#include "tagtext/ReaderText.h"

#include <QCoreApplication>
#include <algorithm>
#include <bit>

namespace {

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
        return QCoreApplication::translate("CardMemoryText", "no pages");
    return (count == 1 ? QCoreApplication::translate("CardMemoryText", "page ")
                       : QCoreApplication::translate("CardMemoryText", "pages "))
           + Runs(runs);
}

QString Locked(const QString& title, const LockBytes& group)
{
    return title + QLatin1Char(' ') + HexText(group.bytes) + QStringLiteral(": ")
           + PageList(group.locked) + QCoreApplication::translate("CardMemoryText", " locked");
}

// The static block-lock bits by the areas they freeze: "OTP, 4-9, 10-15".
QString StaticBlockLocks(const std::vector<PageRun>& frozen)
{
    QStringList names;
    for (const PageRun& run : frozen)
        names << (run.first == 3 && run.last == 3
                      ? QCoreApplication::translate("CardMemoryText", "OTP")
                      : Runs({run}));
    return names.join(QStringLiteral(", "));
}

QString StaticNote(const LockBytes& group)
{
    QString note = Locked(QCoreApplication::translate("CardMemoryText", "Static lock"), group);
    if (!group.frozen.empty())
        note += QCoreApplication::translate("CardMemoryText", "; block-locked: ")
                + StaticBlockLocks(group.frozen);
    return note;
}

QString OtpNote(const LockMap& map)
{
    const std::vector<std::uint8_t> bytes = {
        std::uint8_t(map.otpBits >> 24), std::uint8_t(map.otpBits >> 16),
        std::uint8_t(map.otpBits >> 8), std::uint8_t(map.otpBits)};
    if (map.otpIsCapabilityContainer)
        return QCoreApplication::translate("CardMemoryText",
                                           "Page 3 holds a capability container: ")
               + HexText(bytes);
    return QCoreApplication::translate("CardMemoryText", "OTP bits: %1 (%2 of 32 set)")
        .arg(HexText(bytes))
        .arg(std::popcount(map.otpBits));
}

QString DynamicNote(const LockBytes& group)
{
    if (!group.read)
        return QCoreApplication::translate("CardMemoryText", "Dynamic lock: page %1 not read")
            .arg(group.page);
    QString note = Locked(QCoreApplication::translate("CardMemoryText", "Dynamic lock"), group);
    if (!group.frozen.empty())
        note +=
            QCoreApplication::translate("CardMemoryText", "; block-locked: ") + Runs(group.frozen);
    return note;
}

QString ConfigurationNote(const ConfigurationLock& config)
{
    const int cfg1 = config.cfg0 + 1;
    if (!config.read)
        return QCoreApplication::translate("CardMemoryText", "Configuration lock: page %1 not read")
            .arg(cfg1);
    return QCoreApplication::translate("CardMemoryText", "%1 (ACCESS %2): pages %3-%4 %5")
        .arg(config.locked ? QCoreApplication::translate("CardMemoryText", "CFGLCK set")
                           : QCoreApplication::translate("CardMemoryText", "CFGLCK clear"),
             HexText({config.access}))
        .arg(config.cfg0)
        .arg(cfg1)
        .arg(config.locked ? QCoreApplication::translate("CardMemoryText", "locked")
                           : QCoreApplication::translate("CardMemoryText", "not locked"));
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

namespace {

// The roles as tags/TagKind names them, for the translations to find.
struct RoleWords {
    PageRole role;
    const char* words;
};
constexpr RoleWords RoleTexts[] = {
    {PageRole::SerialNumber, QT_TRANSLATE_NOOP("PageRole", "serial number")},
    {PageRole::InternalLock, QT_TRANSLATE_NOOP("PageRole", "internal/lock")},
    {PageRole::Otp, QT_TRANSLATE_NOOP("PageRole", "OTP")},
    {PageRole::CapabilityContainer, QT_TRANSLATE_NOOP("PageRole", "capability container")},
    {PageRole::UserData, QT_TRANSLATE_NOOP("PageRole", "user data")},
    {PageRole::DynamicLock, QT_TRANSLATE_NOOP("PageRole", "dynamic lock")},
    {PageRole::Configuration, QT_TRANSLATE_NOOP("PageRole", "configuration")},
    {PageRole::Password, QT_TRANSLATE_NOOP("PageRole", "password")},
    {PageRole::Pack, QT_TRANSLATE_NOOP("PageRole", "PACK")},
    {PageRole::Counter, QT_TRANSLATE_NOOP("PageRole", "counter")},
    {PageRole::Authentication, QT_TRANSLATE_NOOP("PageRole", "authentication")},
    {PageRole::Key, QT_TRANSLATE_NOOP("PageRole", "3DES key")},
    {PageRole::Unknown, QT_TRANSLATE_NOOP("PageRole", "unknown")},
};

} // namespace

QString PageRoleText(PageRole role)
{
    for (const RoleWords& row : RoleTexts) {
        if (row.role == role)
            return QCoreApplication::translate("PageRole", row.words);
    }
    return QString::fromLatin1(PageRoleName(role));
}
