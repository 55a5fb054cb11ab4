#include "cli/CommandLine.h"

#include "ProgramVersion.h"
#include "cli/ExitCode.h"

namespace {

const std::vector<OptionRule> GlobalOptions = {
    {"--port", true},  {"--trace", false}, {"--json", false},
    {"--help", false}, {"-h", false},      {"--version", false},
};

const std::vector<OptionRule> WriteGuards = {
    {"--locks", false}, {"--otp", false}, {"--config", false}, {"--yes", false}};

const std::map<std::string, std::vector<OptionRule>>& CommandTable()
{
    static const std::map<std::string, std::vector<OptionRule>> table = {
        {"ports", {}},
        {"info", {}},
        {"poll",
         {{"--interval", true},
          {"--count", true},
          {"--reconnect", false},
          {"--mqtt", true},
          {"--topic", true},
          {"--reader-id", true},
          {"--mqtt-config", true}}},
        {"dump", {{"-o", true}, {"--output", true}, {"--format", true}}},
        {"restore", WriteGuards},
        {"page", WriteGuards},
        {"ndef",
         {{"--lang", true},
          {"--yes", false},
          {"--otp", false},
          {"--save", true},
          {"--ssid", true},
          {"--key", true},
          {"--auth", true},
          {"--name", true},
          {"--tel", true},
          {"--email", true}}},
        {"eeprom", {{"--yes", false}}},
        {"uids", {{"--yes", false}}},
        {"lcd", {{"--default", false}}},
        {"raw", {{"--expect", true}}},
        {"batch",
         {{"--count", true},
          {"--start", true},
          {"--csv", true},
          {"--lock", false},
          {"--log", true},
          {"--otp", false},
          {"--yes", false}}},
    };
    return table;
}

const OptionRule* FindOption(const std::vector<OptionRule>& rules, const std::string& name)
{
    for (const OptionRule& rule : rules) {
        if (name == rule.name)
            return &rule;
    }
    return nullptr;
}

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

const std::vector<OptionRule>* CommandOptions(const std::string& command)
{
    const auto& table = CommandTable();
    const auto it = table.find(command);
    return it == table.end() ? nullptr : &it->second;
}

Invocation ParseInvocation(const std::vector<std::string>& arguments,
                           const std::string& environmentPort)
{
    Invocation result;
    result.port = environmentPort;
    bool optionsEnded = false;
    bool commandSeen = false;
    const std::vector<OptionRule>* commandOptions = nullptr;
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
                commandOptions = CommandOptions(word);
                if (!commandOptions)
                    return UsageError("unknown command '" + word + "'");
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
        const OptionRule* rule = FindOption(GlobalOptions, word);
        if (!rule && commandOptions)
            rule = FindOption(*commandOptions, word);
        if (!rule)
            return UsageError("unknown option '" + word + "'"
                              + (commandSeen ? " for " + result.command : std::string()));
        std::string value;
        if (rule->takesValue) {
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
        else if (rule->takesValue)
            result.values[word] = value;
        else
            result.flags.insert(word);
    }
    if (!commandSeen)
        return UsageError("no command given");
    return result;
}

std::string HelpText()
{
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
               "Commands:\n"
               "  ports                          the serial ports, FTDI first\n"
               "  info                           the card in the field: ATQA, SAK, UID, type;\n"
               "                                 a Type 2 tag's kind, size, locks and NDEF\n"
               "  poll [--interval MS] [--count N] [--reconnect]\n"
               "       [--mqtt URL [--topic PREFIX] [--reader-id ID] [--mqtt-config FILE]]\n"
               "                                 cards entering and leaving the field, until\n"
               "                                 SIGINT or SIGTERM (or N events)\n"
               "  dump [-o FILE] [--format raw|json|pm3bin|flipper]\n"
               "                                 the whole tag: its page map, or a dump file\n"
               "  restore FILE [--locks] [--otp] [--config] [--yes]\n"
               "                                 write a dump back to the tag\n"
               "  page write N HEX [--locks] [--otp] [--config] [--yes]\n"
               "                                 write one page (4 bytes)\n"
               "  ndef read [--save FILE]        the tag's NDEF content (--save: the message)\n"
               "  ndef write uri URL [--yes]\n"
               "  ndef write text TEXT [--lang xx] [--yes]\n"
               "  ndef write wifi --ssid S [--key K] [--auth open|wpa-personal|wpa2-personal|\n"
               "                 wpa-wpa2-personal] [--yes]\n"
               "  ndef write vcard --name N [--tel T] [--email E] [--yes]\n"
               "  ndef write mime TYPE FILE [--yes]\n"
               "  ndef write file MESSAGE.ndef [--yes]   a raw NDEF message\n"
               "                                 records follow one another for a message of\n"
               "                                 several: ndef write uri URL text TEXT\n"
               "  ndef format [--yes]            an empty NDEF message on the tag\n"
               "                                 (a blank tag gets its one-way capability\n"
               "                                 container only with --otp)\n"
               "  ndef lock [--yes]              the NDEF area read-only, for good\n"
               "  batch uri TEMPLATE | text TEMPLATE | file MESSAGE.ndef | dump FILE\n"
               "        [--count N] [--start K] [--csv FILE] [--lock] [--log FILE] [--otp] "
               "[--yes]\n"
               "                                 tag after tag: write, read back, wait for the\n"
               "                                 next; {uid}, {n}, {n:05} and CSV columns in\n"
               "                                 the template\n"
               "  eeprom backup FILE             the board's 512 EEPROM bytes to a file\n"
               "  eeprom restore FILE [--yes]    and back (only the bytes that differ)\n"
               "  uids list | add [UID] | remove UID | import FILE [--yes] | export FILE\n"
               "                                 the reader's card list; add without a UID\n"
               "                                 enrols the card in the field\n"
               "  lcd LINE TEXT | lcd LINE --default\n"
               "                                 a display text: LINE 1-6 (card polling 1-2,\n"
               "                                 unauthorised 1-2, authorised 1-2)\n"
               "  raw CMD [PAYLOAD...] [--expect N]\n"
               "                                 one request frame from hex bytes\n"
               "\n"
               "One-way pages (lock bits, OTP, configuration) are written only when named by\n"
               "--locks, --otp or --config. Every write asks first on a terminal; without one\n"
               "only --yes confirms.\n"
               "\n"
               "Exit status:\n")
           + ExitCodeTable;
}
