#include "cardmemory/CardMemoryText.h"

#include "protocol/BoardStatus.h"
#include "tags/HexDigits.h"
#include "tags/TagKind.h"

#include <QStringList>
#include <map>

namespace {

QString Pages(const std::vector<int>& pages)
{
    return QString::fromStdString(PageListText(pages));
}

// "16 (0x10)".
QString PageNumber(int page)
{
    return QStringLiteral("%1 (0x%2)")
        .arg(page)
        .arg(QString::number(page, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

QString PageCount(std::size_t count)
{
    return count == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(count);
}

} // namespace

QString ReaderResultText(ReaderResult result)
{
    switch (result) {
    case FrameError:
        return QStringLiteral("no valid answer from the reader");
    case LinkError:
        return QStringLiteral("the link to the reader failed");
    case BoardStatus::NoCard:
        return QStringLiteral("0x01 (no card)");
    case BoardStatus::NoCardInState:
        return QStringLiteral("0x0B (no card answered)");
    case BoardStatus::CardNak:
        return QStringLiteral("0x0C (the card refused)");
    default:
        break;
    }
    return QStringLiteral("0x")
           + QString::number(result, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

QString HexText(const std::vector<std::uint8_t>& bytes)
{
    return QString::fromStdString(SpacedHex(bytes.data(), bytes.size()));
}

QString ReadLogLines(const TagRead& read)
{
    const QString exchanges = QStringLiteral("%1 exchanges").arg(read.exchanges);
    switch (read.end) {
    case TagReadEnd::Complete:
        return QStringLiteral("  <- %1, UID %2, %3\r\n")
            .arg(QString::fromStdString(TagKindName(read.pages)), HexText(read.uid), exchanges);
    case TagReadEnd::NoCard:
        return QStringLiteral("  <- Error: %1, no card read\r\n")
            .arg(ReaderResultText(read.result));
    case TagReadEnd::NotType2:
        return QStringLiteral("  <- UID %1, SAK %2: not a tag of the Ultralight family\r\n")
            .arg(HexText(read.uid), HexText({read.sak}));
    case TagReadEnd::ReadProtected:
        return QStringLiteral("  <- %1UID %2: pages from %3 on refused, read-protected by a "
                              "password; %4 kept, %5, %6\r\n")
            .arg(read.pages > 0
                     ? QString::fromStdString(TagKindName(read.pages)) + QStringLiteral(", ")
                     : QString(),
                 HexText(read.uid), PageNumber(read.failedPage), PageCount(read.memory.size() / 4),
                 read.pages > 0 ? QStringLiteral("incomplete") : QStringLiteral("size unknown"),
                 exchanges);
    case TagReadEnd::CardGone:
    case TagReadEnd::CardRefused:
    case TagReadEnd::OtherCard:
        break;
    }
    const QString why = read.end == TagReadEnd::OtherCard
                            ? QStringLiteral("another card answered")
                            : QStringLiteral("Error: %1").arg(ReaderResultText(read.result));
    const QString at =
        read.failedPage >= 0 ? QStringLiteral(" at page %1").arg(read.failedPage) : QString();
    return QStringLiteral("  <- %1%2; %3 kept, incomplete, %4\r\n")
        .arg(why, at, PageCount(read.memory.size() / 4), exchanges);
}

QString ReadInterruptedMessage(const TagRead& read)
{
    const QString kept = PageCount(read.memory.size() / 4);
    switch (read.end) {
    case TagReadEnd::Complete:
    case TagReadEnd::NoCard:
    case TagReadEnd::NotType2:
        return {};
    case TagReadEnd::CardGone:
        return QStringLiteral("The card stopped answering at page %1, %2: was it taken away? "
                              "The %3 read so far are shown, marked incomplete.")
            .arg(read.failedPage)
            .arg(ReaderResultText(read.result), kept);
    case TagReadEnd::CardRefused:
        return QStringLiteral("The card refused to give page %1 (it may be protected by a "
                              "password). The %2 read so far are shown, marked incomplete.")
            .arg(read.failedPage)
            .arg(kept);
    case TagReadEnd::OtherCard:
        return QStringLiteral("Another card answered in the middle of the read. The %1 read "
                              "from the first card are shown, marked incomplete.")
            .arg(kept);
    case TagReadEnd::ReadProtected:
        if (read.pages > 0)
            return QStringLiteral("The tag refuses to give the pages from %1 on: its own "
                                  "configuration (%2) protects reads and writes from page %1 on "
                                  "(AUTH0, PROT) with a password, which this reader cannot give. "
                                  "The %3 before it are shown, marked incomplete.")
                .arg(PageNumber(read.failedPage), QString::fromStdString(TagKindName(read.pages)),
                     kept);
        return QStringLiteral("The tag refuses to give the pages from %1 on, though its "
                              "capability container names a data area past them: it is "
                              "read-protected by a password from page %1 on (AUTH0), which this "
                              "reader cannot give. The %2 before it are shown; the tag's kind "
                              "and size are not known.")
            .arg(PageNumber(read.failedPage), kept);
    }
    return {};
}

QString SkipReasonText(SkipReason reason)
{
    switch (reason) {
    case SkipReason::SerialNumber:
        return QStringLiteral("serial number, never written");
    case SkipReason::NotChosen:
        return QStringLiteral("one-way, not ticked");
    case SkipReason::Locked:
        return QStringLiteral("locked on the card");
    case SkipReason::NotReadable:
        return QStringLiteral("not readable, so not in a dump");
    case SkipReason::Unchanged:
        return QStringLiteral("unchanged");
    case SkipReason::NotUserData:
        return QStringLiteral("not a user data page");
    }
    return {};
}

QString WriteSummary(const WritePlan& plan, const WriteReport& report)
{
    QStringList lines;
    lines << QStringLiteral("Written and read back equal: %1%2")
                 .arg(PageCount(report.written.size()),
                      report.written.empty() ? QString()
                                             : QStringLiteral(" (%1)").arg(Pages(report.written)));
    if (!report.unchecked.empty())
        lines << QStringLiteral("Written, not read back (the AUTH0 written protects it against "
                                "reads): %1")
                     .arg(Pages(report.unchecked));
    std::map<SkipReason, std::vector<int>> skipped;
    for (const auto& [page, reason] : plan.skipped)
        skipped[reason].push_back(page);
    for (const auto& [reason, pages] : skipped)
        lines << QStringLiteral("Skipped, %1: %2").arg(SkipReasonText(reason), Pages(pages));
    for (const PageFailure& failure : report.failed) {
        lines << (failure.result == 0
                      ? QStringLiteral("Failed: page %1 read back different").arg(failure.page)
                      : QStringLiteral("Failed: page %1, %2")
                            .arg(failure.page)
                            .arg(ReaderResultText(failure.result)));
    }
    if (!report.notReached.empty()) {
        const QString why = report.otherCard ? QStringLiteral("another card answered")
                                             : ReaderResultText(report.stopResult);
        lines << QStringLiteral("Not written after the write stopped, %1: %2")
                     .arg(why, Pages(report.notReached));
    }
    return lines.join(QLatin1Char('\n'));
}
