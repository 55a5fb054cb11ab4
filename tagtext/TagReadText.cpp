#include "tagtext/TagReadText.h"

#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tagtext/ReaderText.h"

#include <QCoreApplication>

namespace {

// "16 (0x10)".
QString PageNumber(int page)
{
    return QStringLiteral("%1 (0x%2)")
        .arg(page)
        .arg(QString::number(page, 16).toUpper().rightJustified(2, QLatin1Char('0')));
}

} // namespace

QString PageCount(std::size_t count)
{
    return count == 1 ? QCoreApplication::translate("CardMemoryText", "1 page")
                      : QCoreApplication::translate("CardMemoryText", "%1 pages").arg(count);
}

QString OtherTagNote(const TagRead& read)
{
    if (!read.anotherType2Tag)
        return {};
    return QCoreApplication::translate(
               "CardMemoryText",
               "Another Type 2 tag answered too; the first to answer, UID %1, was read.")
        .arg(HexText(read.uid));
}

QString LookalikeNote(const TagRead& read)
{
    const TagKind* kind = TagKindOfSize(read.pages);
    const TagKind* like = kind != nullptr ? TagKindOfSize(kind->protectedLookalike) : nullptr;
    if (!read.Complete() || like == nullptr)
        return {};
    return QCoreApplication::translate(
               "CardMemoryText",
               "An %1 and a %2 read-protected from page %3 on (AUTH0) answer this reader "
               "alike, and none of the pages it can read tells them apart: as an %1 the "
               "tag was read whole; as a %2 its pages from %3 on were refused.")
        .arg(QString::fromLatin1(kind->name), QString::fromLatin1(like->name),
             PageNumber(read.pages));
}

namespace {

QString ReadEndLines(const TagRead& read)
{
    const QString exchanges =
        QCoreApplication::translate("CardMemoryText", "%1 exchanges").arg(read.exchanges);
    switch (read.end) {
    case TagReadEnd::Complete:
        return QCoreApplication::translate("CardMemoryText", "  <- %1, UID %2, %3\r\n")
            .arg(QString::fromStdString(TagKindName(read.pages)), HexText(read.uid), exchanges);
    case TagReadEnd::NoCard:
        return QCoreApplication::translate("CardMemoryText", "  <- Error: %1, no card read\r\n")
            .arg(ReaderResultText(read.result));
    case TagReadEnd::NotType2:
        return QCoreApplication::translate(
                   "CardMemoryText", "  <- UID %1, SAK %2: not a tag of the Ultralight family\r\n")
            .arg(HexText(read.uid), HexText({read.sak}));
    case TagReadEnd::ReadProtected:
        return QCoreApplication::translate(
                   "CardMemoryText", "  <- %1UID %2: pages from %3 on refused, read-protected by a "
                                     "password; %4 kept, %5, %6\r\n")
            .arg(read.pages > 0
                     ? QString::fromStdString(TagKindName(read.pages)) + QStringLiteral(", ")
                     : QString(),
                 HexText(read.uid), PageNumber(read.failedPage),
                 PageCount(static_cast<std::size_t>(read.memory.Pages())),
                 read.pages > 0 ? QCoreApplication::translate("CardMemoryText", "incomplete")
                                : QCoreApplication::translate("CardMemoryText", "size unknown"),
                 exchanges);
    case TagReadEnd::CardGone:
    case TagReadEnd::CardRefused:
    case TagReadEnd::OtherCard:
        break;
    }
    const QString why = read.end == TagReadEnd::OtherCard
                            ? QCoreApplication::translate("CardMemoryText", "another card answered")
                            : QCoreApplication::translate("CardMemoryText", "Error: %1")
                                  .arg(ReaderResultText(read.result));
    const QString at =
        read.failedPage >= 0
            ? QCoreApplication::translate("CardMemoryText", " at page %1").arg(read.failedPage)
            : QString();
    return QCoreApplication::translate("CardMemoryText", "  <- %1%2; %3 kept, incomplete, %4\r\n")
        .arg(why, at, PageCount(static_cast<std::size_t>(read.memory.Pages())), exchanges);
}

} // namespace

QString ReadLogLines(const TagRead& read)
{
    QString lines = ReadEndLines(read);
    for (const QString& note : {LookalikeNote(read), OtherTagNote(read)}) {
        if (!note.isEmpty())
            lines += QStringLiteral("  <- ") + note + QStringLiteral("\r\n");
    }
    return lines;
}

QString ReadInterruptedMessage(const TagRead& read)
{
    const QString kept = PageCount(static_cast<std::size_t>(read.memory.Pages()));
    switch (read.end) {
    case TagReadEnd::Complete:
    case TagReadEnd::NoCard:
    case TagReadEnd::NotType2:
        return {};
    case TagReadEnd::CardGone:
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The card stopped answering at page %1, %2: was it taken away? "
                   "The %3 read so far are shown, marked incomplete.")
            .arg(read.failedPage)
            .arg(ReaderResultText(read.result), kept);
    case TagReadEnd::CardRefused:
        return QCoreApplication::translate(
                   "CardMemoryText", "The card refused to give page %1 (it may be protected by a "
                                     "password). The %2 read so far are shown, marked incomplete.")
            .arg(read.failedPage)
            .arg(kept);
    case TagReadEnd::OtherCard:
        return QCoreApplication::translate(
                   "CardMemoryText", "Another card answered in the middle of the read. The %1 read "
                                     "from the first card are shown, marked incomplete.")
            .arg(kept);
    case TagReadEnd::ReadProtected:
        if (read.clue == ProtectionClue::OneTimeBits)
            return QCoreApplication::translate(
                       "CardMemoryText",
                       "The tag refuses to give the pages from %1 on, and its page 3 (%2) "
                       "lacks bits of the capability container an %3 is delivered with "
                       "(one-time bits, never cleared): it is a %4 read-protected from page "
                       "%1 on (AUTH0) by its key, which this reader cannot use. The %5 before "
                       "it are shown, marked incomplete.")
                .arg(PageNumber(read.failedPage), HexText([&read] {
                         const PageBytes page3 = read.memory.PageOrZeros(3);
                         return std::vector<std::uint8_t>(page3.begin(), page3.end());
                     }()),
                     QString::fromLatin1(TagKindOfSize(read.failedPage)->name),
                     QString::fromStdString(TagKindName(read.pages)), kept);
        if (read.pages > 0)
            return QCoreApplication::translate(
                       "CardMemoryText",
                       "The tag refuses to give the pages from %1 on: its own "
                       "configuration (%2) protects reads and writes from page %1 on "
                       "(AUTH0, PROT) with a password, which this reader cannot give. "
                       "The %3 before it are shown, marked incomplete.")
                .arg(PageNumber(read.failedPage), QString::fromStdString(TagKindName(read.pages)),
                     kept);
        return QCoreApplication::translate(
                   "CardMemoryText",
                   "The tag refuses to give the pages from %1 on, though its "
                   "capability container names a data area past them: it is "
                   "read-protected by a password from page %1 on (AUTH0), which this "
                   "reader cannot give. The %2 before it are shown; the tag's kind "
                   "and size are not known.")
            .arg(PageNumber(read.failedPage), kept);
    }
    return {};
}

QString NoCardText(ReaderResult result)
{
    return QCoreApplication::translate("CardMemoryText", "No card in the field: %1.")
        .arg(ReaderResultText(result));
}

QString ReadProblemText(const TagRead& read)
{
    switch (read.end) {
    case TagReadEnd::Complete:
        return {};
    case TagReadEnd::NoCard:
        return NoCardText(read.result);
    case TagReadEnd::NotType2:
        return QCoreApplication::translate(
                   "CardMemoryText", "The card (UID %1, SAK %2) is not a tag of the Ultralight "
                                     "family: its memory is not read in pages.")
            .arg(HexText(read.uid), HexText({read.sak}));
    default:
        return ReadInterruptedMessage(read);
    }
}
