// dump: the whole tag, as its page map or in a dump file's layout.
#include "cli/CliContext.h"
#include "cli/DumpFileSteps.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/TagSteps.h"
#include "cli/TagTexts.h"
#include "dumps/DumpFile.h"
#include "tags/TagKind.h"
#include "tags/TagRead.h"
#include "text/JsonLine.h"

#include <QString>

int RunDump(CliContext& context)
{
    if (!context.args.words.empty())
        return context.Usage("dump takes no arguments (the file is named with -o FILE)");
    std::optional<std::string> file = context.args.Value("-o");
    if (!file)
        file = context.args.Value("--output");
    std::optional<DumpFormat> format;
    if (!ReadFormatOption(context, format))
        return ExitCode::Usage;
    if (!file && (format == DumpFormat::Raw || format == DumpFormat::Pm3Binary)
        && context.console.OutIsTerminal())
        return context.Usage(
            "a binary dump is not written to a terminal: name a file with -o FILE");
    if (const int status = context.OpenBoard(BoardUse::Cards); status != ExitCode::Done)
        return status;
    TagRead read;
    if (!ReadCompleteTag(context, read))
        return ExitCode::Failed;

    if (file) {
        const QString path = QString::fromStdString(*file);
        const DumpFormat chosen = DumpFormatForName(path, format);
        QString why;
        if (SaveDump(*file, chosen, read.memory, why) != DumpOk) {
            context.console.Error(Shown(*file)
                                  + ": the dump was not saved: " + Shown(why.toStdString()));
            return ExitCode::FileFailed;
        }
        context.console.Error("saved " + std::to_string(read.pages) + " pages to " + Shown(*file)
                              + " (" + NameOfDumpFormat(chosen).name + ")");
        return ExitCode::Done;
    }
    if (format) {
        const QByteArray bytes = DumpBytes(*format, read.memory);
        // Bytes that could not be written fail the run in main; a reader
        // that closed the pipe ends it cleanly.
        context.console.OutBytes(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return ExitCode::Done;
    }
    if (context.args.json) {
        context.console.Out(JsonLine()
                                .Add("uid", CompactHex(read.uid))
                                .Add("kind", TagKindName(read.pages))
                                .Add("pages", read.pages)
                                .AddRaw("memory", JsonStringArray(PageHex(read.memory)))
                                .Text());
    } else {
        for (const std::string& line : PageMapLines(read.memory, read.pages))
            context.console.Out(line);
    }
    return ExitCode::Done;
}
