#include "cli/CliContext.h"

#include "cli/ExitCode.h"
#include "cli/ReaderNames.h"
#include "protocol/ReaderProtocol.h"

CliContext::CliContext(const Invocation& invocation, Console& console_)
    : args(invocation), console(console_), start(std::chrono::steady_clock::now())
{
}

int CliContext::OpenBoard(BoardUse use)
{
    std::function<void(const std::string&)> trace;
    if (args.trace)
        trace = [this](const std::string& line) { console.ErrLine(line); };
    connection = std::make_unique<ReaderConnection>(args.port, start, std::move(trace));
    std::string why;
    if (!connection->Open(why)) {
        console.Error("the port could not be opened: " + Shown(why));
        return ExitCode::PortFailed;
    }
    if (use == BoardUse::Raw)
        return ExitCode::Done;
    const bool cards = use == BoardUse::Cards;
    const ReaderResult result =
        Reader().SendControlCommand(cards ? ReaderProtocol::Command::ControlCardMode
                                          : ReaderProtocol::Command::ControlAccessConfig);
    if (result != 0) {
        console.Error(std::string("the board did not take ")
                      + (cards ? "card mode" : "configuration mode") + ": " + ResultText(result));
        return ExitCode::Failed;
    }
    return ExitCode::Done;
}

int CliContext::Usage(const std::string& message)
{
    console.Error(CutQuotedPieces(message));
    console.ErrLine("Try 'orvanta-cli --help' for the commands and options.");
    return ExitCode::Usage;
}
