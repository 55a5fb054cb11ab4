// What every command of orvanta-cli works with: the command line, the
// console, and the board, opened on first use.
#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ReaderSession.h"

#include <chrono>
#include <memory>

struct CliContext {
    CliContext(const Invocation& invocation, Console& console);

    const Invocation& args;
    Console& console;
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<ReaderSession> session;

    // Opens the board named by --port; false (the cause printed) when it
    // does not open: the command then ends with ExitCode::PortFailed.
    bool OpenBoard();
    ReaderCommands& Reader() { return session->Reader(); }

    // A usage error of the command: printed, ExitCode::Usage returned.
    int Usage(const std::string& message);
};

using CommandHandler = int (*)(CliContext&);

// The handler of each command (CommandLine.h lists their options).
int RunPorts(CliContext& context);
int RunInfo(CliContext& context);
int RunPoll(CliContext& context);
int RunDump(CliContext& context);
int RunRestore(CliContext& context);
int RunPage(CliContext& context);
int RunNdef(CliContext& context);
int RunEeprom(CliContext& context);
int RunUids(CliContext& context);
int RunLcd(CliContext& context);
int RunRaw(CliContext& context);
