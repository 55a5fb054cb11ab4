// eeprom backup|restore: the board's 512 EEPROM bytes to a file and back,
// through the widget-free transfer of readerconfig/.
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "files/UserFile.h"
#include "readerconfig/EepromTransfer.h"

int RunEeprom(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.size() != 2 || (words[0] != "backup" && words[0] != "restore"))
        return context.Usage("eeprom takes: eeprom backup FILE | eeprom restore FILE [--yes]");
    const std::string& path = words[1];
    if (words[0] == "backup") {
        if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
            return status;
        const EepromTransfer read = ReadEeprom(context.Reader(), ShowProgress(context, "reading"));
        context.console.EndProgress();
        if (!read.ok) {
            context.console.Error("reading the EEPROM failed at address "
                                  + std::to_string(read.failedAt) + "; nothing was saved.");
            return ExitCode::Failed;
        }
        FileFacts facts;
        const std::string_view bytes(reinterpret_cast<const char*>(read.image.data()),
                                     read.image.size());
        if (const int result = SaveUserFile(path, bytes, &facts); result != FileOk)
            return FileError(context, path, "saving the backup", result, facts);
        return ExitCode::Done;
    }
    std::string bytes;
    FileFacts facts;
    if (const int result = ReadUserFile(path, EepromSize, bytes, &facts); result != FileOk)
        return FileError(context, path, "reading the backup", result, facts);
    if (bytes.size() != EepromSize) {
        context.console.Error(Shown(path) + ": is " + std::to_string(bytes.size())
                              + " bytes; an EEPROM backup holds " + std::to_string(EepromSize)
                              + ". Nothing was written.");
        return ExitCode::FileFailed;
    }
    const ByteBuffer wanted(bytes.begin(), bytes.end());
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    const EepromTransfer current = ReadEeprom(context.Reader(), ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (!current.ok) {
        context.console.Error("reading the EEPROM failed at address "
                              + std::to_string(current.failedAt) + "; nothing was written.");
        return ExitCode::Failed;
    }
    const int differing = CountDifferences(current.image, wanted);
    if (differing == 0) {
        context.console.Error("the EEPROM holds the backup already: nothing to write.");
        context.console.Out("written 0 bytes");
        return ExitCode::Done;
    }
    if (!context.console.Confirm("Write the " + std::to_string(differing) + " bytes of "
                                     + Shown(path)
                                     + " that differ to the board's EEPROM? What they hold now "
                                       "is lost.",
                                 context.args.Flag("--yes")))
        return ExitCode::Refused;
    const EepromTransfer write = WriteEepromDifferences(context.Reader(), current.image, wanted,
                                                        ShowProgress(context, "writing"));
    context.console.EndProgress();
    context.console.Out("written " + std::to_string(write.written) + " bytes");
    if (!write.ok) {
        context.console.Error("writing the EEPROM failed at address "
                              + std::to_string(write.failedAt)
                              + "; the bytes after it are as "
                                "they were.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}
