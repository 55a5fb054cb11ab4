#include "tagtext/TagWriteText.h"

#include "tagtext/LockText.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"

#include <QCoreApplication>
#include <algorithm>
#include <map>

namespace {

QString Pages(const std::vector<int>& pages)
{
    return QString::fromStdString(PageListText(pages));
}

// Each page once, where it was first written: an NDEF write sets the length
// page twice (cleared first, the new length last), and it is one page of the
// tag.
std::vector<int> EachPageOnce(const std::vector<int>& pages)
{
    std::vector<int> once;
    for (int page : pages)
        if (std::find(once.begin(), once.end(), page) == once.end())
            once.push_back(page);
    return once;
}

QString Capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString Hex2(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

// The warning after a blank line, or nothing.
QString WarningAfter(const WritePlan& plan)
{
    QString warnings;
    for (const QString& warning : {OneWayWarning(plan), Auth0SetWarning(plan)})
        if (!warning.isEmpty())
            warnings += QStringLiteral("\n\n") + warning;
    return warnings;
}

} // namespace

QString PagesPhrase(const std::vector<int>& pages)
{
    return (pages.size() == 1 ? QCoreApplication::translate("CardMemoryText", "page ")
                              : QCoreApplication::translate("CardMemoryText", "pages "))
           + Pages(pages);
}

QString SkipReasonText(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SerialNumber:
        return QCoreApplication::translate("CardMemoryText", "serial number, never written");
    case SkipReason::NotChosen:
        return QCoreApplication::translate("CardMemoryText", "one-way, not chosen");
    case SkipReason::Locked:
        return QCoreApplication::translate("CardMemoryText", "locked on the card");
    case SkipReason::NotReadable:
        return QCoreApplication::translate("CardMemoryText", "not readable, so not in a dump");
    case SkipReason::Unchanged:
        return QCoreApplication::translate("CardMemoryText", "unchanged");
    case SkipReason::NotUserData:
        return QCoreApplication::translate("CardMemoryText", "not a user data page");
    }
    return {};
}

QStringList WriteSummaryLines(const WritePlan& plan, const WriteReport& report)
{
    QStringList lines;
    const std::vector<int> written = EachPageOnce(report.written);
    lines << QCoreApplication::translate("CardMemoryText", "Written and read back equal: %1%2")
                 .arg(PageCount(written.size()),
                      written.empty() ? QString() : QStringLiteral(" (%1)").arg(Pages(written)));
    if (!report.unchecked.empty())
        lines << QCoreApplication::translate(
                     "CardMemoryText",
                     "Written, not read back (the AUTH0 written protects it against reads): %1")
                     .arg(Pages(report.unchecked));
    std::map<SkipReason, std::vector<int>> skipped;
    for (const auto& [page, reason] : plan.skipped)
        skipped[reason].push_back(page);
    for (const auto& [reason, pages] : skipped)
        lines << QCoreApplication::translate("CardMemoryText", "Skipped, %1: %2")
                     .arg(SkipReasonText(reason), Pages(pages));
    for (const PageFailure& failure : report.failed) {
        lines << (failure.result == 0
                      ? QCoreApplication::translate("CardMemoryText",
                                                    "Failed: page %1 read back different")
                            .arg(failure.page)
                      : QCoreApplication::translate("CardMemoryText", "Failed: page %1, %2")
                            .arg(failure.page)
                            .arg(ReaderResultText(failure.result)));
    }
    for (int page : report.unanswered)
        lines << QCoreApplication::translate("CardMemoryText",
                                             "Page %1 may have been written (no answer): %2")
                     .arg(page)
                     .arg(ReaderResultText(report.stopResult));
    if (!report.notReached.empty()) {
        const QString why =
            report.stopped ? QCoreApplication::translate("CardMemoryText", "as asked")
            : report.otherCard
                ? QCoreApplication::translate("CardMemoryText", "another card answered")
                : ReaderResultText(report.stopResult);
        lines << QCoreApplication::translate("CardMemoryText",
                                             "Not written after the write stopped, %1: %2")
                     .arg(why, Pages(report.notReached));
    }
    return lines;
}

QString WriteSummary(const WritePlan& plan, const WriteReport& report)
{
    return WriteSummaryLines(plan, report).join(QLatin1Char('\n'));
}

QString OneWayWarning(const WritePlan& plan)
{
    const std::vector<int> pages = OneWayPages(plan);
    if (pages.empty())
        return {};
    return QCoreApplication::translate(
               "CardMemoryText",
               "%1 %2 one-way or locking bits (lock bits, OTP bits, the "
               "capability container, CFGLCK or PROT, a lower AUTH0): once set they "
               "can never be cleared, a page locked can never be written again, and "
               "pages from AUTH0 on take writes only with a password this reader "
               "cannot send. %3 written last.")
        .arg(Capitalised(PagesPhrase(pages)),
             pages.size() == 1 ? QCoreApplication::translate("CardMemoryText", "holds")
                               : QCoreApplication::translate("CardMemoryText", "hold"),
             pages.size() == 1 ? QCoreApplication::translate("CardMemoryText", "It is")
                               : QCoreApplication::translate("CardMemoryText", "They are"));
}

QString Auth0SetWarning(const WritePlan& plan)
{
    if (plan.auth0Set < 0)
        return {};
    return QCoreApplication::translate(
               "CardMemoryText",
               "AUTH0 (0x%1) makes pages from %2 on need a password or key, and this reader "
               "cannot write the password or key: the tag ends up protected with whatever "
               "password or key it holds now.")
        .arg(Hex2(plan.auth0Set))
        .arg(plan.auth0Set);
}

QString ProtectedText(const WritePlan& plan)
{
    return QCoreApplication::translate(
               "CardMemoryText",
               "AUTH0 (0x%1) protects %2 against writes without the card's password, "
               "which this reader cannot send. Nothing was written.")
        .arg(Hex2(plan.auth0), PagesPhrase(plan.protectedPages));
}

QString RestoreRefusalText(const WritePlan& plan, int dumpPages, int cardPages)
{
    switch (plan.error) {
    case WritePlanOk:
        return {};
    case WritePlanSizeDiffers:
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The dump holds %1 pages, the card %2: a dump is written only to a "
                   "card of its own size. Nothing was written.")
            .arg(dumpPages)
            .arg(cardPages);
    case WritePlanProtected:
        return ProtectedText(plan);
    default:
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The card is a %1 of no known kind: where its lock and configuration "
                   "pages lie is unknown. Nothing was written.")
            .arg(QString::fromStdString(TagKindName(cardPages)));
    }
}

QString RestoreQuestion(const WritePlan& plan, const QString& dumpName,
                        const std::vector<std::uint8_t>& uid)
{
    return QCoreApplication::translate("CardMemoryText", "Write %1 of %2 to the card %3?%4")
        .arg(PagesPhrase(plan.PageNumbers()), dumpName, HexText(uid), WarningAfter(plan));
}

QString NothingToWriteText(const WritePlan& plan, const QString& dumpName)
{
    if (plan.OnlyNotChosenDiffer())
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "Nothing was written: %1 differs from the card only in one-way %2, "
                   "not chosen to be written.")
            .arg(dumpName, PagesPhrase(plan.Skipped(SkipReason::NotChosen)));
    return QCoreApplication::translate("CardMemoryText",
                                       "Nothing to write: %1 holds what the card holds.")
        .arg(dumpName);
}

QString PageWriteRefusalText(const WritePlan& plan, int page, int cardPages, PageRole role)
{
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSerialNumber:
        return QCoreApplication::translate(
            "CardMemoryText", "Pages 0 and 1 hold the serial number: they are never written.");
    case WritePlanSizeDiffers:
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The card has %1 pages: there is no page %2. Nothing was written.")
            .arg(cardPages)
            .arg(page);
    case WritePlanUnknownKind:
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The card is a %1 of no known kind: what page %2 holds is unknown. "
                   "Nothing was written.")
            .arg(QString::fromStdString(TagKindName(cardPages)))
            .arg(page);
    case WritePlanProtected:
        return ProtectedText(plan);
    default:
        return QCoreApplication::translate("CardMemoryText",
                                           "Page %1 cannot be written. Nothing was written.")
            .arg(page);
    }
    if (!plan.pages.empty())
        return {};
    const SkipReason why = plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
    if (why == SkipReason::Unchanged)
        return QCoreApplication::translate("CardMemoryText",
                                           "Page %1 holds these bytes already: nothing to write.")
            .arg(page);
    return QCoreApplication::translate("CardMemoryText", "Page %1 (%2) is not written: %3.")
        .arg(page)
        .arg(PageRoleText(role), SkipReasonText(why));
}

QString PageWriteQuestion(const WritePlan& plan, int page, const std::array<std::uint8_t, 4>& bytes,
                          PageRole role, const std::vector<std::uint8_t>& uid)
{
    return QCoreApplication::translate("CardMemoryText",
                                       "Write %1 to page %2 (%3) of the card %4?%5")
        .arg(HexText({bytes.begin(), bytes.end()}))
        .arg(page)
        .arg(PageRoleText(role), HexText(uid), WarningAfter(plan));
}
