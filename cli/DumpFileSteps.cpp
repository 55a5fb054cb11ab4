#include "cli/DumpFileSteps.h"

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
