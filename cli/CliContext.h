// What every command of orvanta-cli works with: the command line, the
// console, and the board, opened on first use.
#pragma once

#include "cli/CommandLine.h"
#include "cli/Console.h"
#include "cli/ReaderConnection.h"

#include <chrono>
#include <memory>

// What a command uses the board for: the mode it is put in first, as the
// windows do when they open (Card Memory and Show Cards card mode 0xF1,
// Access Control configuration mode 0xF3); raw frames leave it as it is.
enum class BoardUse { Raw, Cards, AccessConfig };

struct CliContext {
    CliContext(const Invocation& invocation, Console& console);

    const Invocation& args;
    Console& console;
    std::chrono::steady_clock::time_point start;
    std::unique_ptr<ReaderConnection> connection;

    // Opens the board named by --port and puts it in the mode of use:
    // ExitCode::Done, PortFailed (the port did not open, the cause printed)
    // or Failed (the board did not take the mode).
    int OpenBoard(BoardUse use);
    ReaderCommands& Reader() { return connection->Reader(); }

    // A usage error of the command: printed, ExitCode::Usage returned.
    int Usage(const std::string& message);
};

using CommandHandler = int (*)(CliContext&);

// The handler of each command (its row in CommandTable.h names it).
int RunPorts(CliContext& context);
int RunInfo(CliContext& context);
int RunPoll(CliContext& context);
int RunDump(CliContext& context);
int RunRestore(CliContext& context);
int RunConvert(CliContext& context);
int RunDiff(CliContext& context);
int RunPage(CliContext& context);
int RunNdef(CliContext& context);
int RunEeprom(CliContext& context);
int RunUids(CliContext& context);
int RunLcd(CliContext& context);
int RunRaw(CliContext& context);
int RunBatch(CliContext& context);
