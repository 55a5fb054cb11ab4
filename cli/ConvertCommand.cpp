// convert IN OUT: a dump file saved again in another layout, without the
// board.
#include "cli/CliContext.h"
#include "cli/DumpFileSteps.h"
#include "cli/ExitCode.h"
#include "dumps/DumpFile.h"

#include <QString>

int RunConvert(CliContext& context)
{
    if (context.args.words.size() != 2)
        return context.Usage("convert takes the dump file to read and the one to write");
    std::optional<DumpFormat> format;
    if (!ReadFormatOption(context, format))
        return ExitCode::Usage;
    const std::string& in = context.args.words[0];
    const std::string& out = context.args.words[1];
    LoadedDump dump;
    if (!LoadDumpFile(context, in, dump))
        return ExitCode::FileFailed;
    for (const QString& note : dump.notes)
        context.console.Error(Shown(in) + ": " + Shown(note.toStdString()));

    const DumpFormat chosen = DumpFormatForName(QString::fromStdString(out), format);
    QString why;
    if (SaveDump(out, chosen, dump.memory, why, dump.facts) != DumpOk) {
        context.console.Error(Shown(out) + ": the dump was not saved: " + Shown(why.toStdString()));
        return ExitCode::FileFailed;
    }
    context.console.Error(Shown(ConvertedText(dump, chosen).toStdString()) + ": " + Shown(out));
    for (const QString& line : DumpFactsLeftOut(chosen, dump.memory, dump.facts))
        context.console.Error("not kept (" + std::string(NameOfDumpFormat(chosen).name)
                              + " has no place for it): " + Shown(line.toStdString()));
    return ExitCode::Done;
}
