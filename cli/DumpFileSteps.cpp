#include "cli/DumpFileSteps.h"

#include "cli/DumpFormats.h"
#include "tagtext/ReaderText.h"

bool LoadDumpFile(CliContext& context, const std::string& file, LoadedDump& dump)
{
    dump = LoadDump(file);
    if (dump.error == DumpOk)
        return true;
    context.console.Error(Shown(file) + ": the dump was not loaded: "
                          + Shown(Quoted(dump.why, ReasonLimit).toStdString()));
    return false;
}

bool ReadFormatOption(CliContext& context, std::optional<DumpFormat>& format)
{
    const auto name = context.args.Value("--format");
    if (!name)
        return true;
    format = FormatByName(*name);
    if (!format)
        context.Usage("--format takes " + FormatNames(", ") + ", not '" + Shown(*name) + "'");
    return format.has_value();
}
