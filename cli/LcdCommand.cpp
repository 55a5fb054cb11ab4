// lcd LINE TEXT|--default: one of the board's six display texts.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "readerconfig/DisplayCharacters.h"
#include "readerconfig/DisplayLineStore.h"
#include "readerconfig/ReaderConfigText.h"

#include <QString>

int RunLcd(CliContext& context)
{
    const auto& words = context.args.words;
    const bool toDefault = context.args.Flag("--default");
    if (words.size() != (toDefault ? 1u : 2u))
        return context.Usage("lcd takes: lcd LINE TEXT | lcd LINE --default (LINE 1 to 6)");
    const std::optional<long> number = ParseNumber(words[0], 1, 6);
    if (!number)
        return context.Usage("the display line is 1 to 6, not '" + Shown(words[0]) + "'");
    const DisplayLine& line = DisplayLines[*number - 1];
    ByteBuffer bytes;
    if (!toDefault) {
        const QString text = QString::fromStdString(words[1]);
        if (text.isEmpty() || text.size() > ConfigImage::LineLength)
            return context.Usage("a display line holds 1 to "
                                 + std::to_string(ConfigImage::LineLength) + " characters");
        // The display's own characters only, as the window's boxes take them.
        const DisplayLineBytes lineBytes = DisplayLineBytesOf(text);
        if (!lineBytes.ok)
            return context.Usage(ReaderConfigText::DisplayLineRefused(lineBytes).toStdString());
        bytes = lineBytes.bytes;
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    const bool stored =
        StoreDisplayLine(context.Reader(), line, toDefault ? std::nullopt : std::optional(bytes));
    if (!stored) {
        context.console.Error(std::string("writing the display text (") + line.name + ") failed.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}
