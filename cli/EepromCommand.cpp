// eeprom backup|restore: the board's 512 EEPROM bytes to a file and back,
// through the widget-free transfer of readerconfig/.
#include "cli/BoardSteps.h"
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "files/UserFile.h"
#include "readerconfig/EepromRestore.h"
#include "readerconfig/EepromTransfer.h"
#include "readerconfig/ReaderConfigText.h"

namespace {
QString ShownName(const std::string& path)
{
    return QString::fromStdString(Shown(path));
}

int Backup(CliContext& context, const std::string& path)
{
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    const EepromTransfer read = ReadEeprom(context.Reader(), ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (!read.ok) {
        context.console.Error(ReaderConfigText::BackupReadFailed(read.failedAt).toStdString());
        return ExitCode::Failed;
    }
    FileFacts facts;
    const std::string_view bytes(reinterpret_cast<const char*>(read.image.data()),
                                 read.image.size());
    if (const int result = SaveUserFile(path, bytes, &facts); result != FileOk)
        return FileError(context, path, "saving the backup", result, facts);
    context.console.ErrLine(ReaderConfigText::BackupSaved(ShownName(path)).toStdString());
    return ExitCode::Done;
}

int Restore(CliContext& context, const std::string& path)
{
    std::string bytes;
    FileFacts facts;
    const int result = ReadUserFile(path, EepromSize, bytes, &facts);
    if (result != FileOk && result != FileTooLarge)
        return FileError(context, path, "reading the backup", result, facts);
    const std::uint64_t size = result == FileTooLarge ? facts.size : bytes.size();
    const ByteView file(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (size != EepromSize) {
        // Refused before the board is opened.
        RestorePlan wrongSize;
        wrongSize.fileSize = size;
        context.console.Error(Shown(path) + ": "
                              + ReaderConfigText::RestoreRefused(wrongSize).toStdString());
        return ExitCode::FileFailed;
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    const RestorePlan plan =
        PlanEepromRestore(context.Reader(), size, file, ShowProgress(context, "reading"));
    context.console.EndProgress();
    if (plan.refusal == RestoreRefusal::NothingToWrite) {
        context.console.Error(ReaderConfigText::RestoreRefused(plan).toStdString());
        context.console.Out("written 0 bytes");
        return ExitCode::Done;
    }
    if (plan.refusal != RestoreRefusal::None) {
        context.console.Error(ReaderConfigText::RestoreRefused(plan).toStdString());
        return ExitCode::Failed;
    }
    if (!context.console.Confirm(ReaderConfigText::RestoreQuestion(plan.differing).toStdString(),
                                 context.args.Flag("--yes")))
        return ExitCode::Refused;
    const EepromTransfer write =
        RunEepromRestore(context.Reader(), plan, ShowProgress(context, "writing"));
    context.console.EndProgress();
    context.console.Out("written " + std::to_string(write.written) + " bytes");
    if (!write.ok) {
        context.console.Error(ReaderConfigText::RestoreWriteFailed(write.failedAt).toStdString());
        return ExitCode::Failed;
    }
    context.console.ErrLine(
        ReaderConfigText::Restored(write.written, ShownName(path)).toStdString());
    return ExitCode::Done;
}
} // namespace

int RunEeprom(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.size() != 2 || (words[0] != "backup" && words[0] != "restore"))
        return context.Usage("eeprom takes: eeprom backup FILE | eeprom restore FILE [--yes]");
    return words[0] == "backup" ? Backup(context, words[1]) : Restore(context, words[1]);
}
