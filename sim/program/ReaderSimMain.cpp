// orvanta-reader-sim: the simulated reader board on a pseudo-terminal.
//
// Prints the pty path as the first line of standard output, then serves the
// board on it until standard input closes (or "quit"). The options are in
// SimArguments.h; the commands on standard input are listed by "help".

#include "sim/program/PtyServer.h"
#include "sim/program/SimArguments.h"

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    const SimArguments arguments = ParseSimArguments(argc, argv);
    std::fputs(arguments.out.c_str(), stdout);
    std::fputs(arguments.err.c_str(), stderr);
    switch (arguments.outcome) {
    case SimArguments::Outcome::Run:
        return ServeOnPty(arguments.settings);
    case SimArguments::Outcome::Stop:
        return 0;
    case SimArguments::Outcome::UsageError:
        break;
    }
    return 2;
}
