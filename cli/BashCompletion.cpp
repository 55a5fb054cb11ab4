#include "cli/BashCompletion.h"

#include "cli/CommandTable.h"

namespace {

constexpr char Marker[] = "@ORVANTA_CLI_TABLE@";

// The table's names hold no character the shell treats specially; a row
// that gave one would break the script, so it is left out here and the
// completion test notices the missing word.
bool PlainWord(const std::string& word)
{
    if (word.empty())
        return false;
    for (const char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
                           || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '['
                           || c == ']' || c == ' ' || c == '|';
        if (!plain)
            return false;
    }
    return true;
}

std::string KindWords(ValueKind kind, const std::string& choices)
{
    switch (kind) {
    case ValueKind::None:
        return "";
    case ValueKind::Word:
        return "word";
    case ValueKind::File:
        return "file";
    case ValueKind::Port:
        return "port";
    case ValueKind::Choice:
        return "choice " + choices;
    }
    return "";
}

// "    --port) echo 'port' ;;" lines of a case.
void AddCase(std::string& text, const std::string& pattern, const std::string& words)
{
    if (PlainWord(pattern) && (words.empty() || PlainWord(words)))
        text += "        " + pattern + ") echo '" + words + "' ;;\n";
}

void AddOptionKinds(std::string& text, const std::vector<OptionSpec>& options)
{
    for (const OptionSpec& option : options) {
        if (option.TakesValue())
            AddCase(text, option.name,
                    KindWords(option.kind, option.choices ? option.choices() : std::string()));
    }
}

} // namespace

std::string BashCompletionTable()
{
    std::string commands, globals;
    for (const CommandRow& row : CommandRows())
        commands += (commands.empty() ? "" : " ") + std::string(row.name);
    for (const OptionSpec& option : GlobalOptions())
        globals += (globals.empty() ? "" : " ") + std::string(option.name);
    std::string text =
        "# Made from cli/CommandTable.cpp by the build: change the table, not this.\n";
    text += "_orvanta_cli_commands='" + commands + "'\n";
    text += "_orvanta_cli_global_options='" + globals + "'\n";

    text += "_orvanta_cli_command_options()\n{\n    case $1 in\n";
    for (const CommandRow& row : CommandRows()) {
        std::string names;
        for (const OptionSpec& option : row.options)
            names += (names.empty() ? "" : " ") + std::string(option.name);
        AddCase(text, row.name, names);
    }
    text += "    esac\n}\n";

    text += "_orvanta_cli_value_kind()\n{\n    case $1 in\n";
    AddOptionKinds(text, GlobalOptions());
    for (const CommandRow& row : CommandRows())
        AddOptionKinds(text, row.options);
    text += "    esac\n}\n";

    text += "_orvanta_cli_placeholder_kind()\n{\n    case $1 in\n";
    for (const Placeholder& placeholder : Placeholders())
        AddCase(text, placeholder.name, KindWords(placeholder.kind, placeholder.choices));
    text += "    esac\n}\n";

    text += "_orvanta_cli_forms=(\n";
    for (const CommandRow& row : CommandRows()) {
        for (const CommandForm& form : row.forms) {
            const std::string words = std::string(row.name) + (*form.words ? " " : "") + form.words;
            if (PlainWord(words))
                text += "    '" + words + "'\n";
        }
    }
    text += ")\n";
    return text;
}

std::string FillCompletionTemplate(const std::string& completionTemplate)
{
    const std::size_t at = completionTemplate.find(Marker);
    if (at == std::string::npos)
        return {};
    return completionTemplate.substr(0, at) + BashCompletionTable()
           + completionTemplate.substr(at + sizeof Marker);
}
