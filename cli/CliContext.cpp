#include "cli/CliContext.h"

#include "cli/ExitCode.h"

CliContext::CliContext(const Invocation& invocation, Console& console_)
    : args(invocation), console(console_), start(std::chrono::steady_clock::now())
{
}

bool CliContext::OpenBoard()
{
    std::function<void(const std::string&)> trace;
    if (args.trace)
        trace = [this](const std::string& line) { console.ErrLine(line); };
    session = std::make_unique<ReaderSession>(args.port, start, std::move(trace));
    std::string why;
    if (session->Open(why))
        return true;
    console.Error("the port could not be opened: " + Shown(why));
    return false;
}

int CliContext::Usage(const std::string& message)
{
    console.Error(message);
    console.ErrLine("Try 'orvanta-cli --help' for the commands and options.");
    return ExitCode::Usage;
}
