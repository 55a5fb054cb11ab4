// The steps the board commands share: a transfer's progress on the console,
// and a file that could not be read or written, said.
#pragma once

#include "cli/CliContext.h"
#include "files/UserFile.h"
#include "readerconfig/ConfigTransfer.h"

#include <string>

// The percentage of a transfer as progress named what ("reading").
TransferProgress ShowProgress(CliContext& context, const char* what);
// "FILE: doing failed: why" printed; ExitCode::FileFailed returned.
int FileError(CliContext& context, const std::string& path, const char* doing, int result,
              const FileFacts& facts);
