// raw CMD [PAYLOAD...]: one request frame from hex bytes, through the frame
// exchange of link/.
#include "cli/CliContext.h"
#include "cli/ExitCode.h"
#include "cli/HexWords.h"
#include "cli/ReaderNames.h"
#include "link/FrameExchange.h"
#include "protocol/ReaderProtocol.h"
#include "text/JsonLine.h"

#include <algorithm>

int RunRaw(CliContext& context)
{
    const auto& words = context.args.words;
    if (words.empty())
        return context.Usage("raw takes: raw CMD [PAYLOAD...] [--expect N]");
    const auto command = ParseHexBytes(words[0]);
    if (!command || command->size() != 1)
        return context.Usage("the command is one byte in hex, not '" + Shown(words[0]) + "'");
    ByteBuffer payload;
    for (std::size_t i = 1; i < words.size(); ++i) {
        const auto bytes = ParseHexBytes(words[i]);
        if (!bytes)
            return context.Usage("the payload is bytes in hex, not '" + Shown(words[i]) + "'");
        payload.insert(payload.end(), bytes->begin(), bytes->end());
    }
    if (payload.size() > ReaderProtocol::MaxPayload)
        return context.Usage("a payload holds at most 255 bytes");
    int expected = std::max(0, AnswerDataCount((*command)[0]));
    if (const auto value = context.args.Value("--expect")) {
        const std::optional<long> count = ParseNumber(*value, 0, 255);
        if (!count)
            return context.Usage("--expect takes a data count from 0 to 255");
        expected = static_cast<int>(*count);
    }
    if (const int status = context.OpenBoard(BoardUse::Raw); status != ExitCode::Done)
        return status;
    ByteBuffer answer(static_cast<std::size_t>(expected));
    const ReaderResult result = ExchangeFrame(context.connection->Link(), (*command)[0], payload,
                                              static_cast<int>(payload.size()), answer, expected);
    if (result == FrameError || result == LinkError) {
        context.console.Error(ResultText(result));
        return ExitCode::Failed;
    }
    const auto status = static_cast<std::uint8_t>(result);
    const std::string data = result == 0 ? CompactHex(answer.data(), answer.size()) : "";
    if (context.args.json)
        context.console.Out(JsonLine()
                                .Add("command", CommandName((*command)[0]))
                                .Add("status", StatusName(status))
                                .Add("code", status)
                                .Add("data", data)
                                .Text());
    else
        context.console.Out(StatusName(status) + (data.empty() ? "" : " " + data));
    return result == 0 ? ExitCode::Done : ExitCode::Failed;
}
