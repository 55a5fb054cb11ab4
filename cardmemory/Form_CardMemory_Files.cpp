// "Save Dump..." and "Load Dump...".
#include "cardmemory/Form_CardMemory.h"

#include "cardmemory/CardMemoryText.h"
#include "shell/MessageBoxes.h"

#include <QFileInfo>

void Form_CardMemory::RunSaveDump()
{
    if (shown_.empty()) {
        Inform(QStringLiteral("Read a card or load a dump first: there is nothing to save."));
        return;
    }
    if (const auto read = static_cast<int>(shown_.size() / 4);
        read < shownPages_ || shownPages_ == 0) {
        // A dump of part of a tag would pass for a whole smaller one.
        Inform((shownPages_ == 0 ? QStringLiteral("Only %1 pages were read, and the card's size "
                                                  "was not found")
                                       .arg(read)
                                 : QStringLiteral("Only %1 of the card's %2 pages were read")
                                       .arg(read)
                                       .arg(shownPages_))
               + QStringLiteral(": read the card again before saving a dump."));
        return;
    }
    const QString path = workbench_.Messages().ChooseSaveFile(
        this, QStringLiteral("Save Dump (.json: JSON, any other name: raw binary)"), true);
    if (path.isEmpty())
        return;
    const DumpFormat format = path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)
                                  ? DumpFormat::Json
                                  : DumpFormat::Raw;
    QString why;
    if (SaveDump(path, format, shown_, why) != DumpOk) {
        Inform(QStringLiteral("The dump was not saved: %1").arg(why));
        return;
    }
    AppendLog(
        QStringLiteral("Save Dump %1\r\n  <- %2 pages, %3\r\n")
            .arg(QFileInfo(path).fileName())
            .arg(shown_.size() / 4)
            .arg(format == DumpFormat::Json ? QStringLiteral("JSON") : QStringLiteral("raw")));
}

void Form_CardMemory::RunLoadDump()
{
    const QString path = workbench_.Messages().ChooseOpenFile(this, QStringLiteral("Load Dump"));
    if (path.isEmpty())
        return;
    LoadedDump loaded = LoadDump(path);
    if (loaded.error != DumpOk) {
        Inform(QStringLiteral("The dump was not loaded: %1").arg(loaded.why));
        return;
    }
    dump_ = std::move(loaded);
    dumpName_ = QFileInfo(path).fileName();
    const std::size_t pages = dump_->memory.size() / 4;
    AppendLog(QStringLiteral("Load Dump %1\r\n  <- %2 pages, %3\r\n")
                  .arg(dumpName_)
                  .arg(pages)
                  .arg(dump_->format == DumpFormat::Json ? QStringLiteral("JSON")
                                                         : QStringLiteral("raw")));
    ShowMemory(dump_->memory, static_cast<int>(pages), QStringLiteral("Dump %1").arg(dumpName_));
}
