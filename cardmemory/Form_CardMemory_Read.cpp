// "Read Card" and "Compare".
#include "cardmemory/Form_CardMemory.h"

#include "shell/widgets/WaitCursor.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tagtext/ReaderText.h"
#include "tagtext/TagReadText.h"
#include "tagtext/TagWriteText.h"

#include <QDateTime>
#include <QTableWidget>

TagRead Form_CardMemory::ReadWithProgress()
{
    WaitCursor wait;
    SetProgress(0, 1);
    const TagRead read = ReadWholeTag(workbench_.Reader(),
                                      [this](int done, int pages) { SetProgress(done, pages); });
    ShowProgress();
    AppendLog(ReadLogLines(read));
    return read;
}

void Form_CardMemory::RunReadCard()
{
    ReadAndShow();
}

TagRead Form_CardMemory::ReadAndShow()
{
    // The read logs its lines (and the serial debug lines, when shown, come
    // through AppendLog as well) before it returns.
    AppendLogWithNext(tr("Read Card\r\n"));
    const TagRead read = ReadWithProgress();
    if (read.memory.Empty()) {
        if (read.end == TagReadEnd::NotType2)
            Inform(tr("The card in the field (UID %1, SAK %2) is not a tag of the "
                      "Ultralight family: nothing was read.")
                       .arg(HexText(read.uid), HexText({read.sak})));
        return read;
    }
    card_ = read;
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    ShowMemory(read.memory, read.pages,
               read.Complete() ? tr("Card, read at %1").arg(time)
                               : tr("Card, read at %1: INCOMPLETE").arg(time));
    if (const QString message = ReadInterruptedMessage(read); !message.isEmpty())
        Inform(message);
    return read;
}

// The card is read again for every comparison: what an earlier read showed
// may be another card's, or the card may have been taken away since.
void Form_CardMemory::RunCompare()
{
    if (!dump_) {
        Inform(tr("Load a dump first: Compare shows where a dump and the card differ."));
        return;
    }
    AppendLog(tr("Compare with %1\r\n").arg(dumpName_));
    const TagRead read = ReadWithProgress();
    if (read.end == TagReadEnd::NotType2) {
        Inform(tr("The card in the field (UID %1, SAK %2) is not a tag of the "
                  "Ultralight family: nothing was compared.")
                   .arg(HexText(read.uid), HexText({read.sak})));
        return;
    }
    if (read.memory.Empty()) {
        Inform(tr("No card was read, so nothing was compared: Compare reads the card "
                  "in the field again.%1")
                   .arg(read.end == TagReadEnd::NoCard
                            ? QStringLiteral(" (%1)").arg(ReaderResultText(read.result))
                            : QString()));
        return;
    }
    card_ = read;
    const QString uid = HexText(read.uid);
    const TagMemory& card = read.memory;
    const TagMemory& dump = dump_->memory;
    const std::vector<int> differing =
        ReadableOnly(TagKindOfSize(read.pages), DifferingPages(card, dump));
    ShowMemory(card, read.pages,
               tr("Card %1 compared with %2%3")
                   .arg(uid, dumpName_, read.Complete() ? QString() : tr(": INCOMPLETE")));
    MarkDifferences(differing, dump);

    const int cardPages = card.Pages();
    const int dumpPages = dump.Pages();
    QString line;
    if (differing.empty())
        line = tr("  <- card %1: equal, %2 pages\r\n").arg(uid).arg(cardPages);
    else
        line = tr("  <- card %1: %2 of %3 pages differ: %4\r\n")
                   .arg(uid)
                   .arg(differing.size())
                   .arg(std::max(cardPages, dumpPages))
                   .arg(QString::fromStdString(PageListText(differing)));
    if (cardPages != dumpPages)
        line += tr("  <- the dump holds %1 pages, the card %2\r\n").arg(dumpPages).arg(cardPages);
    AppendLog(line);
}
