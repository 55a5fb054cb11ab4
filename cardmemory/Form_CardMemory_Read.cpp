// "Read Card" and "Compare".
#include "cardmemory/Form_CardMemory.h"

#include "cardmemory/CardMemoryText.h"
#include "tags/TagKind.h"
#include "shell/widgets/WaitCursor.h"

#include <QDateTime>
#include <QTableWidget>

TagRead Form_CardMemory::ReadWithProgress()
{
    WaitCursor wait;
    SetProgress(0, 1);
    const TagRead read = ReadWholeTag(workbench_.Reader(),
                                      [this](int done, int pages) { SetProgress(done, pages); });
    AppendLog(ReadLogLines(read));
    return read;
}

void Form_CardMemory::RunReadCard()
{
    AppendLog(QStringLiteral("Read Card\r\n"));
    const TagRead read = ReadWithProgress();
    if (read.memory.empty()) {
        if (read.end == TagReadEnd::NotType2)
            Inform(QStringLiteral("The card in the field (UID %1, SAK %2) is not a tag of the "
                                  "Ultralight family: nothing was read.")
                       .arg(HexText(read.uid), HexText({read.sak})));
        return;
    }
    card_ = read;
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    ShowMemory(read.memory, read.pages,
               read.Complete() ? QStringLiteral("Card, read at %1").arg(time)
                               : QStringLiteral("Card, read at %1: INCOMPLETE").arg(time));
    if (const QString message = ReadInterruptedMessage(read); !message.isEmpty())
        Inform(message);
}

void Form_CardMemory::RunCompare()
{
    if (!dump_) {
        Inform(
            QStringLiteral("Load a dump first: Compare shows where a dump and the card differ."));
        return;
    }
    AppendLog(QStringLiteral("Compare with %1\r\n").arg(dumpName_));
    if (!card_) {
        const TagRead read = ReadWithProgress();
        if (read.memory.empty())
            return;
        card_ = read;
    }
    const std::vector<std::uint8_t>& card = card_->memory;
    const std::vector<std::uint8_t>& dump = dump_->memory;
    const std::vector<int> differing =
        ReadableOnly(TagKindOfSize(card_->pages), DifferingPages(card, dump));
    ShowMemory(card, card_->pages,
               QStringLiteral("Card compared with %1%2")
                   .arg(dumpName_, card_->Complete() ? QString() : QStringLiteral(": INCOMPLETE")));
    MarkDifferences(differing, dump);

    const std::size_t cardPages = card.size() / 4;
    const std::size_t dumpPages = dump.size() / 4;
    QString line;
    if (differing.empty())
        line = QStringLiteral("  <- equal, %1 pages\r\n").arg(cardPages);
    else
        line = QStringLiteral("  <- %1 of %2 pages differ: %3\r\n")
                   .arg(differing.size())
                   .arg(std::max(cardPages, dumpPages))
                   .arg(QString::fromStdString(PageListText(differing)));
    if (cardPages != dumpPages)
        line += QStringLiteral("  <- the dump holds %1 pages, the card %2\r\n")
                    .arg(dumpPages)
                    .arg(cardPages);
    AppendLog(line);
}
