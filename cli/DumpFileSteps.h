// Dump files as the commands that read them share them: loaded through the
// dump layer, the reason printed when one is not.
#pragma once

#include "cli/CliContext.h"
#include "dumps/DumpFile.h"

#include <optional>
#include <string>

// The dump in file, or false with "FILE: the dump was not loaded: ..." on
// standard error.
bool LoadDumpFile(CliContext& context, const std::string& file, LoadedDump& dump);
// The layout --format names, if given, in format: false, with the usage
// error printed, for a name no layout has (the command ends with
// ExitCode::Usage).
bool ReadFormatOption(CliContext& context, std::optional<DumpFormat>& format);
