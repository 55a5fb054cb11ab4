// orvanta-cli: every reader operation of the workbench from a script, with
// no window and no display: Qt Core and Qt Serial Port only.
#include "cli/CliContext.h"
#include "cli/CommandLine.h"
#include "cli/CommandTable.h"
#include "cli/ExitCode.h"

#include <QCoreApplication>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A standard descriptor the caller left closed would be taken by the next
// open (the reader's port): it gets /dev/null instead, standard output
// read-only so that results written there fail and are reported.
void ReserveStandardDescriptors()
{
    const int modes[] = {O_RDONLY, O_RDONLY, O_WRONLY};
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", modes[fd] | O_CLOEXEC);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    ReserveStandardDescriptors();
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
    // Qt takes the user's locale for everything; numbers the program prints
    // (the trace's times) keep the dot whatever LC_NUMERIC says.
    std::setlocale(LC_NUMERIC, "C");
    Console console;
    CliContext context(invocation, console);
    const int status = FindCommand(invocation.command)->handler(context);
    // Results that could not be written fail a command that did its part.
    if (status == ExitCode::Done && console.ResultsLost())
        return ExitCode::FileFailed;
    return status;
}
