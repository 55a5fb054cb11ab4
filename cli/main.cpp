// orvanta-cli: every reader operation of the workbench from a script, with
// no window and no display: Qt Core and Qt Serial Port only.
#include "cli/CliContext.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

const std::map<std::string, CommandHandler>& Handlers()
{
    static const std::map<std::string, CommandHandler> handlers = {
        {"ports", RunPorts},     {"info", RunInfo}, {"poll", RunPoll}, {"dump", RunDump},
        {"restore", RunRestore}, {"page", RunPage}, {"ndef", RunNdef}, {"eeprom", RunEeprom},
        {"uids", RunUids},       {"lcd", RunLcd},   {"raw", RunRaw},   {"batch", RunBatch},
    };
    return handlers;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const char* environmentPort = std::getenv("ORVANTA_PORT");
    const Invocation invocation =
        ParseInvocation(arguments, environmentPort ? environmentPort : "");
    if (invocation.exitStatus != Invocation::Run) {
        std::fputs(invocation.standardOutput.c_str(), stdout);
        std::fputs(invocation.standardError.c_str(), stderr);
        return invocation.exitStatus;
    }
    // A reader of our output that goes away is normal: the write fails
    // instead of the program dying, and the command ends cleanly. A file
    // that reaches the process's size limit fails its write (EFBIG).
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);

    QCoreApplication app(argc, argv);
    Console console;
    CliContext context(invocation, console);
    return Handlers().at(invocation.command)(context);
}
