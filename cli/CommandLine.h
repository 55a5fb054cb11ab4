// The command line of orvanta-cli:
//
//   orvanta-cli [--port PATH|sim] [--trace] [--json] COMMAND [ARGUMENT...] [OPTION...]
//
// The global options may stand anywhere; each command takes its own options
// (its row in CommandTable.h) anywhere after its name. "--" ends the options: every
// word after it is an argument (a text record starting with "-").
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct Invocation {
    static constexpr int Run = -1; // exitStatus when the program goes on

    int exitStatus = Run;
    std::string standardOutput; // --help, --version
    std::string standardError;  // a usage error

    std::string port; // --port, else ORVANTA_PORT; empty: the first FTDI port
    bool trace = false;
    bool json = false;
    std::string command;
    std::vector<std::string> words; // the arguments after the command's name
    std::map<std::string, std::string> values;
    std::multiset<std::string> flags; // a flag given twice is in it twice

    bool Flag(const std::string& name) const { return flags.count(name) != 0; }
    // How often a flag was given ("--yes --yes": 2).
    std::size_t FlagCount(const std::string& name) const { return flags.count(name); }
    std::optional<std::string> Value(const std::string& name) const;
};

// arguments: argv without the program's name; environmentPort: ORVANTA_PORT.
Invocation ParseInvocation(const std::vector<std::string>& arguments,
                           const std::string& environmentPort);

// The --help text, made from the command table, with the exit status table.
std::string HelpText();
