#include "tagtext/TagWriteText.h"

#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"

#include <QCoreApplication>
#include <map>

namespace {

QString Tr(const char* text)
{
    return QCoreApplication::translate("CardMemoryText", text);
}

QString Pages(const std::vector<int>& pages)
{
    return QString::fromStdString(PageListText(pages));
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
    const QString warning = OneWayWarning(plan);
    return warning.isEmpty() ? QString() : QStringLiteral("\n\n") + warning;
}

} // namespace

QString PagesPhrase(const std::vector<int>& pages)
{
    return (pages.size() == 1 ? Tr("page ") : Tr("pages ")) + Pages(pages);
}

QString SkipReasonText(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SerialNumber:
        return Tr("serial number, never written");
    case SkipReason::NotChosen:
        return Tr("one-way, not chosen");
    case SkipReason::Locked:
        return Tr("locked on the card");
    case SkipReason::NotReadable:
        return Tr("not readable, so not in a dump");
    case SkipReason::Unchanged:
        return Tr("unchanged");
    case SkipReason::NotUserData:
        return Tr("not a user data page");
    }
    return {};
}

QStringList WriteSummaryLines(const WritePlan& plan, const WriteReport& report)
{
    QStringList lines;
    lines << Tr("Written and read back equal: %1%2")
                 .arg(PageCount(report.written.size()),
                      report.written.empty() ? QString()
                                             : QStringLiteral(" (%1)").arg(Pages(report.written)));
    if (!report.unchecked.empty())
        lines << Tr("Written, not read back (the AUTH0 written protects it against reads): %1")
                     .arg(Pages(report.unchecked));
    std::map<SkipReason, std::vector<int>> skipped;
    for (const auto& [page, reason] : plan.skipped)
        skipped[reason].push_back(page);
    for (const auto& [reason, pages] : skipped)
        lines << Tr("Skipped, %1: %2").arg(SkipReasonText(reason), Pages(pages));
    for (const PageFailure& failure : report.failed) {
        lines << (failure.result == 0 ? Tr("Failed: page %1 read back different").arg(failure.page)
                                      : Tr("Failed: page %1, %2")
                                            .arg(failure.page)
                                            .arg(ReaderResultText(failure.result)));
    }
    for (int page : report.unanswered)
        lines << Tr("Page %1 may have been written (no answer): %2")
                     .arg(page)
                     .arg(ReaderResultText(report.stopResult));
    if (!report.notReached.empty()) {
        const QString why = report.stopped     ? Tr("as asked")
                            : report.otherCard ? Tr("another card answered")
                                               : ReaderResultText(report.stopResult);
        lines
            << Tr("Not written after the write stopped, %1: %2").arg(why, Pages(report.notReached));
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
    return Tr("%1 %2 one-way or locking bits (lock bits, OTP bits, the "
              "capability container, CFGLCK or PROT, a lower AUTH0): once set they "
              "can never be cleared, a page locked can never be written again, and "
              "pages from AUTH0 on take writes only with a password this reader "
              "cannot send. %3 written last.")
        .arg(Capitalised(PagesPhrase(pages)), pages.size() == 1 ? Tr("holds") : Tr("hold"),
             pages.size() == 1 ? Tr("It is") : Tr("They are"));
}

QString ProtectedText(const WritePlan& plan)
{
    return Tr("AUTH0 (0x%1) protects %2 against writes without the card's password, "
              "which this reader cannot send. Nothing was written.")
        .arg(Hex2(plan.auth0), PagesPhrase(plan.protectedPages));
}

QString RestoreRefusalText(const WritePlan& plan, int dumpPages, int cardPages)
{
    switch (plan.error) {
    case WritePlanOk:
        return {};
    case WritePlanSizeDiffers:
        return Tr("The dump holds %1 pages, the card %2: a dump is written only to a "
                  "card of its own size. Nothing was written.")
            .arg(dumpPages)
            .arg(cardPages);
    case WritePlanProtected:
        return ProtectedText(plan);
    default:
        return Tr("The card is a %1 of no known kind: where its lock and configuration "
                  "pages lie is unknown. Nothing was written.")
            .arg(QString::fromStdString(TagKindName(cardPages)));
    }
}

QString RestoreQuestion(const WritePlan& plan, const QString& dumpName,
                        const std::vector<std::uint8_t>& uid)
{
    return Tr("Write %1 of %2 to the card %3?%4")
        .arg(PagesPhrase(plan.PageNumbers()), dumpName, HexText(uid), WarningAfter(plan));
}

QString NothingToWriteText(const WritePlan& plan, const QString& dumpName)
{
    if (plan.OnlyNotChosenDiffer())
        return Tr("Nothing was written: %1 differs from the card only in one-way %2, "
                  "not chosen to be written.")
            .arg(dumpName, PagesPhrase(plan.Skipped(SkipReason::NotChosen)));
    return Tr("Nothing to write: %1 holds what the card holds.").arg(dumpName);
}

QString PageWriteRefusalText(const WritePlan& plan, int page, int cardPages, PageRole role)
{
    switch (plan.error) {
    case WritePlanOk:
        break;
    case WritePlanSerialNumber:
        return Tr("Pages 0 and 1 hold the serial number: they are never written.");
    case WritePlanSizeDiffers:
        return Tr("The card has %1 pages: there is no page %2. Nothing was written.")
            .arg(cardPages)
            .arg(page);
    case WritePlanUnknownKind:
        return Tr("The card is a %1 of no known kind: what page %2 holds is unknown. "
                  "Nothing was written.")
            .arg(QString::fromStdString(TagKindName(cardPages)))
            .arg(page);
    case WritePlanProtected:
        return ProtectedText(plan);
    default:
        return Tr("Page %1 cannot be written. Nothing was written.").arg(page);
    }
    if (!plan.pages.empty())
        return {};
    const SkipReason why = plan.skipped.empty() ? SkipReason::Unchanged : plan.skipped[0].second;
    if (why == SkipReason::Unchanged)
        return Tr("Page %1 holds these bytes already: nothing to write.").arg(page);
    return Tr("Page %1 (%2) is not written: %3.")
        .arg(page)
        .arg(QLatin1String(PageRoleName(role)), SkipReasonText(why));
}

QString PageWriteQuestion(const WritePlan& plan, int page, const std::array<std::uint8_t, 4>& bytes,
                          PageRole role, const std::vector<std::uint8_t>& uid)
{
    return Tr("Write %1 to page %2 (%3) of the card %4?%5")
        .arg(HexText({bytes.begin(), bytes.end()}))
        .arg(page)
        .arg(QLatin1String(PageRoleName(role)), HexText(uid), WarningAfter(plan));
}
