// Which pages two memories disagree on, and those of two dump files in words.
#include "dumps/DumpFile.h"

#include "dumps/DumpHex.h"

#include <algorithm>

std::vector<int> DifferingPages(const TagMemory& a, const TagMemory& b)
{
    std::vector<int> differing;
    const int pages = std::max(a.Pages(), b.Pages());
    for (int page = 0; page < pages; ++page)
        if (a.Page(page) != b.Page(page))
            differing.push_back(page);
    return differing;
}

namespace {

QString PageSideText(const std::optional<PageBytes>& bytes)
{
    return bytes ? SpacedHexText(bytes->data(), bytes->size()) : QStringLiteral("not in the file");
}

} // namespace

std::vector<PageDifference> DumpPageDifferences(const LoadedDump& a, const LoadedDump& b)
{
    const TagKind* kind = TagKindOfSize(a.pages);
    if (kind == nullptr)
        kind = TagKindOfSize(b.pages);

    std::vector<PageDifference> differences;
    for (const int page : DifferingPages(a.memory, b.memory)) {
        PageDifference difference;
        difference.page = page;
        difference.role = RoleOfPage(kind, page, a.memory);
        difference.a = a.memory.Page(page);
        difference.b = b.memory.Page(page);
        differences.push_back(std::move(difference));
    }
    return differences;
}

QString DifferenceLine(const PageDifference& difference)
{
    return QStringLiteral("%1 (0x%2)  %3  %4 | %5")
        .arg(difference.page, 3)
        .arg(QStringLiteral("%1").arg(difference.page, 2, 16, QLatin1Char('0')).toUpper())
        .arg(QLatin1String(PageRoleName(difference.role)), PageSideText(difference.a),
             PageSideText(difference.b));
}

QString DifferenceSummary(const LoadedDump& a, const LoadedDump& b, std::size_t differing)
{
    const int pages = std::max(a.pages, b.pages);
    const QString kind = QString::fromStdString(TagKindName(a.pages));
    QString summary =
        differing == 0
            ? QStringLiteral("equal: %1").arg(kind)
            : QStringLiteral("%1 of %2 pages differ (%3)").arg(differing).arg(pages).arg(kind);
    if (a.pages != b.pages)
        summary += QStringLiteral(", the first file holds %1 pages, the second %2")
                       .arg(a.pages)
                       .arg(b.pages);
    return summary;
}

QString ConvertedText(const LoadedDump& from, DumpFormat to)
{
    return QStringLiteral("converted %1 pages from %2 to %3")
        .arg(from.memory.Pages())
        .arg(from.layout, QLatin1String(NameOfDumpFormat(to).name));
}
