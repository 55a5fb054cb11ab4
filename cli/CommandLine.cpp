#include "cli/CommandLine.h"

#include "ProgramVersion.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/ExitCode.h"

#include <sstream>

namespace {

Invocation UsageError(const std::string& message)
{
    Invocation result;
    result.exitStatus = ExitCode::Usage;
    result.standardError =
        "orvanta-cli: " + message + "\nTry 'orvanta-cli --help' for the commands and options.\n";
    return result;
}

bool IsOption(const std::string& word)
{
    return word.size() > 1 && word[0] == '-';
}

} // namespace

std::optional<std::string> Invocation::Value(const std::string& name) const
{
    const auto it = values.find(name);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

Invocation ParseInvocation(const std::vector<std::string>& arguments,
                           const std::string& environmentPort)
{
    Invocation result;
    result.port = environmentPort;
    bool optionsEnded = false;
    bool commandSeen = false;
    const CommandRow* row = nullptr;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string word = arguments[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !IsOption(word)) {
            if (!commandSeen) {
                commandSeen = true;
                result.command = word;
                row = FindCommand(word);
                if (!row)
                    return UsageError("unknown command " + QuotedArgument(word));
            } else {
                result.words.push_back(word);
            }
            continue;
        }
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = word.find('=');
            word.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = word.substr(eq + 1);
            word.resize(eq);
        }
        const OptionSpec* rule = FindOption(row, word);
        if (!rule)
            return UsageError("unknown option " + QuotedArgument(word)
                              + (commandSeen ? " for " + result.command : std::string()));
        std::string value;
        if (rule->TakesValue()) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                value = arguments[++i];
            } else {
                return UsageError(word + " needs a value");
            }
            if (value.empty())
                return UsageError(word + " needs a value");
        } else if (inlineValue) {
            return UsageError(word + " takes no value");
        }
        if (word == "--help" || word == "-h") {
            Invocation help;
            help.exitStatus = ExitCode::Done;
            help.standardOutput = HelpText();
            return help;
        }
        if (word == "--version") {
            Invocation version;
            version.exitStatus = ExitCode::Done;
            version.standardOutput = std::string("orvanta-cli (") + ProgramVersion::Name + ") "
                                     + ProgramVersion::Version + "\n";
            return version;
        }
        if (word == "--port")
            result.port = value;
        else if (word == "--trace")
            result.trace = true;
        else if (word == "--json")
            result.json = true;
        else if (rule->TakesValue())
            result.values[word] = value;
        else
            result.flags.insert(word);
    }
    if (!commandSeen)
        return UsageError("no command given");
    return result;
}

namespace {

constexpr std::size_t HelpColumn = 33;
constexpr std::size_t HelpWidth = 78;

// A form's usage, wrapped at HelpWidth, the next lines indented under the
// command's words.
void AddUsage(const CommandRow& row, const CommandForm& form, std::vector<std::string>& lines)
{
    const std::string indent(2 + std::string(row.name).size() + 1, ' ');
    std::string line = " ";
    for (const std::string& piece : UsagePieces(row, form)) {
        if (line.size() + 1 + piece.size() > HelpWidth && line.size() > indent.size()) {
            lines.push_back(line);
            line = indent.substr(1);
        }
        line += " " + piece;
    }
    lines.push_back(line);
}

// "  usage    help": the help beside a command's only form when it fits,
// else below its forms.
std::string CommandHelp(const CommandRow& row)
{
    std::vector<std::string> lines;
    for (const CommandForm& form : row.forms)
        AddUsage(row, form, lines);
    bool beside = row.forms.size() == 1 && lines.size() == 1 && lines[0].size() + 2 <= HelpColumn;
    std::istringstream help(row.help);
    for (std::string piece; std::getline(help, piece);) {
        if (beside)
            lines.back() += std::string(HelpColumn - lines.back().size(), ' ') + piece;
        else
            lines.push_back(std::string(HelpColumn, ' ') + piece);
        beside = false;
    }
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

std::string HelpText()
{
    std::string commands;
    for (const CommandRow& row : CommandRows())
        commands += CommandHelp(row);
    return std::string(
               "Usage: orvanta-cli [--port PATH|sim] [--trace] [--json] COMMAND ...\n"
               "\n"
               "Every reader operation of the workbench without a window. Results go to\n"
               "standard output, messages, questions, progress and the trace to standard error.\n"
               "\n"
               "Options:\n"
               "  --port PATH       the reader's serial port (ORVANTA_PORT names it too; the\n"
               "                    option wins); \"sim\" is the in-process demo board; without\n"
               "                    either, the first FTDI port\n"
               "  --trace           every exchange with the board on standard error\n"
               "  --json            results as JSON, one object a line\n"
               "  -h, --help        this text\n"
               "  --version         the program's version\n"
               "\n"
               "Commands:\n")
           + commands
           + "\n"
             "One-way pages (lock bits, OTP, configuration) are written only when named by\n"
             "--locks, --otp or --config. Every write asks first on a terminal; without one\n"
             "only --yes confirms.\n"
             "\n"
             "Exit status:\n"
           + ExitCodeTable;
}
