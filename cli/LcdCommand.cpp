// lcd LINE TEXT|--default: one of the board's six display texts.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "protocol/ReaderProtocol.h"
#include "readerconfig/ConfigTransfer.h"

#include <QString>

namespace {

// The six display lines by the number lcd takes, and their names.
struct DisplayLine {
    ConfigImage::Address address;
    const char* name;
};

constexpr DisplayLine DisplayLines[] = {
    {ConfigImage::CardPollingLine1, "card polling, line 1"},
    {ConfigImage::CardPollingLine2, "card polling, line 2"},
    {ConfigImage::UnauthorizedLine1, "unauthorised card, line 1"},
    {ConfigImage::UnauthorizedLine2, "unauthorised card, line 2"},
    {ConfigImage::AuthorizedLine1, "authorised card, line 1"},
    {ConfigImage::AuthorizedLine2, "authorised card, line 2"},
};

} // namespace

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
        // A character outside ISO 8859-1 becomes '?', as the window stores it.
        for (const QChar c : text)
            bytes.push_back(static_cast<std::uint8_t>(c.unicode() <= 0xFF ? c.unicode() : u'?'));
    }
    if (const int status = context.OpenBoard(BoardUse::AccessConfig); status != ExitCode::Done)
        return status;
    ReaderCommands& reader = context.Reader();
    const bool stored =
        toDefault ? reader.WriteConfigByte(line.address, ConfigImage::DefaultTextMark) == 0
                  : WriteDisplayLine(reader, line.address, bytes, {});
    reader.SendControlCommand(ReaderProtocol::Command::ControlAccessConfig);
    if (!stored) {
        context.console.Error(std::string("writing the display text (") + line.name + ") failed.");
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}
