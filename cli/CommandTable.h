// The commands of orvanta-cli, one row each: its name, its options with
// their values, the forms of its words, its help and its handler. The
// option parser, --help and the bash completion are made from these rows,
// and a test holds the manual page's command list to them.
//
// To add a command: one row in CommandRows() (CommandTable.cpp), its
// handler declared in cli/CliContext.h, and its entry under COMMANDS in
// packaging/man/orvanta-cli.1.in (the test names what the page lacks).
// To add an option: one OptionSpec in its command's row, and its name in
// the forms it goes with. To add a form of the words ("ndef lock"): one
// CommandForm in the row. Words in capitals are placeholders; FILE is
// completed with file names, and Placeholders() says what else is.
#pragma once

#include "cli/CliContext.h"

#include <string>
#include <vector>

// What an option's value, or a placeholder's word, is completed with.
enum class ValueKind {
    None,   // a flag: no value
    Word,   // a value typed by the user (nothing offered)
    File,   // file names
    Port,   // "sim" and the serial ports
    Choice, // the names choices() gives
};

struct OptionSpec {
    const char* name;      // "--count"
    const char* valueName; // "N" in the help (a choice shows its names); nullptr for a flag
    ValueKind kind;
    std::string (*choices)() = nullptr; // ValueKind::Choice: the names, space-separated

    bool TakesValue() const { return kind != ValueKind::None; }
};

struct CommandForm {
    const char* words; // "write text TEXT", "" for none
    // The row's options this form takes, as --help shows them: "--lang" is
    // optional ("[--lang xx]"), "+--ssid" required ("--ssid S").
    std::vector<const char*> options;
};

struct CommandRow {
    const char* name;
    std::vector<OptionSpec> options;
    std::vector<CommandForm> forms;
    const char* help; // for --help, lines separated by '\n'
    CommandHandler handler;
};

struct Placeholder {
    const char* name; // "LINE"
    ValueKind kind;   // File, Choice
    const char* choices;
};

const std::vector<CommandRow>& CommandRows();
// The options every command takes; --help, -h and --version end the run.
const std::vector<OptionSpec>& GlobalOptions();
const std::vector<Placeholder>& Placeholders();

// The row of a command, or nullptr.
const CommandRow* FindCommand(const std::string& name);
// An option of the row (or a global one), or nullptr.
const OptionSpec* FindOption(const CommandRow* row, const std::string& name);

// A form as --help shows it, a piece each: "ndef", "write", "text", "TEXT",
// "[--lang xx]", "[--yes]".
std::vector<std::string> UsagePieces(const CommandRow& row, const CommandForm& form);
