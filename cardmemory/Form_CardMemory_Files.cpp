// "Save Dump..." and "Load Dump...": the dump layouts by name, through the
// file layer.
#include "cardmemory/Form_CardMemory.h"

#include "shell/FileDialogs.h"
#include "shell/MessageBoxes.h"
#include "tags/TagKind.h"
#include "tags/TagPages.h"
#include "tags/TagWrite.h"
#include "tagtext/ReaderText.h"
#include "text/ShownText.h"

#include <QFileInfo>
#include <QPlainTextEdit>

namespace {

QString FilterOf(const DumpFormatName& name)
{
    return QStringLiteral("%1 (*.%2)").arg(QLatin1String(name.name), QLatin1String(name.extension));
}

QString ShownName(const QString& path)
{
    return QString::fromStdString(EscapeControls(QFileInfo(path).fileName().toStdString()));
}

} // namespace

void Form_CardMemory::RunSaveDump()
{
    if (shown_.Empty()) {
        Inform(tr("Read a card or load a dump first: there is nothing to save."));
        return;
    }
    if (const auto read = shown_.Pages(); read < shownPages_ || shownPages_ == 0) {
        // A dump of part of a tag would pass for a whole smaller one.
        Inform((shownPages_ == 0
                    ? tr("Only %1 pages were read, and the card's size "
                         "was not found")
                          .arg(read)
                    : tr("Only %1 of the card's %2 pages were read").arg(read).arg(shownPages_))
               + tr(": read the card again before saving a dump."));
        return;
    }
    // A dump saved as it was loaded keeps what its file held beyond the pages.
    const bool asLoaded = shownIsDump_ && dump_;
    const DumpFormat proposed = asLoaded ? dump_->format : DumpFormat::Json;
    const std::vector<DumpFormatName>& names = DumpFormatNames();
    QStringList filters;
    int selected = 0;
    for (const DumpFormatName& name : names) {
        if (name.format == proposed)
            selected = static_cast<int>(filters.size());
        filters << FilterOf(name);
    }
    const MessageBoxes::SaveChoice choice = workbench_.Messages().ChooseSaveFileOfType(
        this, tr("Save Dump"), filters, selected, ProposedDumpFileName(proposed, shown_),
        RememberedFolder(FileActions::Dumps()));
    if (choice.path.isEmpty())
        return;
    RememberFolder(FileActions::Dumps(), choice.path);
    const bool typeChosen = choice.filter >= 0 && choice.filter < static_cast<int>(names.size());
    const std::optional<DumpFormat> picked =
        typeChosen ? std::optional(names[static_cast<std::size_t>(choice.filter)].format)
                   : std::nullopt;
    const DumpFormatName& name = NameOfDumpFormat(DumpFormatForName(choice.path, picked));
    QString path = choice.path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + QLatin1String(name.extension);

    QString why;
    if (SaveDump(path, name.format, shown_, why, asLoaded ? dump_->facts : DumpFacts{}) != DumpOk) {
        Inform(tr("The dump was not saved: %1").arg(Quoted(why, ReasonLimit)));
        return;
    }
    AppendLog(tr("Save Dump %1\r\n  <- %2 pages, %3\r\n")
                  .arg(ShownName(path))
                  .arg(shown_.Pages())
                  .arg(QLatin1String(name.name)));
}

QString Form_CardMemory::ChooseDumpFile(const QString& title)
{
    QStringList extensions;
    QStringList filters;
    for (const DumpFormatName& name : DumpFormatNames()) {
        const QString pattern = QStringLiteral("*.%1").arg(QLatin1String(name.extension));
        if (!extensions.contains(pattern))
            extensions << pattern;
        filters << FilterOf(name);
    }
    filters.prepend(tr("Dump files (%1)").arg(extensions.join(QLatin1Char(' '))));
    filters << tr("All files (*)");
    const QString path = workbench_.Messages().ChooseOpenFileOfType(
        this, title, filters, RememberedFolder(FileActions::Dumps()));
    if (!path.isEmpty())
        RememberFolder(FileActions::Dumps(), path);
    return path;
}

void Form_CardMemory::RunLoadDump()
{
    const QString path = ChooseDumpFile(tr("Load Dump"));
    if (path.isEmpty())
        return;
    LoadedDump loaded = LoadDump(path);
    if (loaded.error != DumpOk) {
        Inform(tr("The dump was not loaded: %1").arg(Quoted(loaded.why, ReasonLimit)));
        return;
    }
    dump_ = std::move(loaded);
    dumpName_ = ShownName(path);
    const int pages = dump_->memory.Pages();
    QString log =
        tr("Load Dump %1\r\n  <- %2 pages, %3\r\n").arg(dumpName_).arg(pages).arg(dump_->layout);
    for (const QString& note : dump_->notes)
        log += QStringLiteral("  <- %1\r\n").arg(note);
    AppendLog(log);
    ShowMemory(dump_->memory, dump_->pages, tr("Dump %1").arg(dumpName_));
    shownIsDump_ = true;
    Text_DumpFile->setPlainText(
        (QStringList{dump_->layout} + dump_->notes + DescribeDumpFacts(dump_->facts))
            .join(QLatin1Char('\n')));
}

void Form_CardMemory::RunCompareWithFile()
{
    if (shown_.Empty()) {
        Inform(tr("Read a card or load a dump first: Compare with File shows where it and a "
                  "dump file differ."));
        return;
    }
    const QString path = ChooseDumpFile(tr("Compare with File"));
    if (path.isEmpty())
        return;
    const LoadedDump other = LoadDump(path);
    if (other.error != DumpOk) {
        Inform(tr("The dump was not loaded: %1").arg(Quoted(other.why, ReasonLimit)));
        return;
    }
    const QString name = ShownName(path);
    const std::vector<int> differing =
        ReadableOnly(TagKindOfSize(shownPages_), DifferingPages(shown_, other.memory));
    MarkDifferences(differing, other.memory);
    const int shownPages = shown_.Pages();
    const int filePages = other.memory.Pages();
    QString line = tr("Compare with File %1\r\n").arg(name);
    if (differing.empty())
        line += tr("  <- equal, %1 pages\r\n").arg(shownPages);
    else
        line += tr("  <- %1 of %2 pages differ: %3\r\n")
                    .arg(differing.size())
                    .arg(std::max(shownPages, filePages))
                    .arg(QString::fromStdString(PageListText(differing)));
    if (shownPages != filePages)
        line += tr("  <- the file holds %1 pages, the map %2\r\n").arg(filePages).arg(shownPages);
    AppendLog(line);
}
