#include "cli/CommandTable.h"

#include "cli/DumpFormats.h"

#include <algorithm>
#include <sstream>

namespace {

std::string DumpFormatChoices()
{
    return FormatNames(" ");
}

const OptionSpec Yes = {"--yes", nullptr, ValueKind::None};
// The writes of tag pages: the one-way pages only when named.
const std::vector<OptionSpec> WriteGuards = {
    {"--locks", nullptr, ValueKind::None},
    {"--otp", nullptr, ValueKind::None},
    {"--config", nullptr, ValueKind::None},
    Yes,
};

} // namespace

const std::vector<OptionSpec>& GlobalOptions()
{
    static const std::vector<OptionSpec> options = {
        {"--port", "PATH|sim", ValueKind::Port}, {"--trace", nullptr, ValueKind::None},
        {"--json", nullptr, ValueKind::None},    {"--help", nullptr, ValueKind::None},
        {"-h", nullptr, ValueKind::None},        {"--version", nullptr, ValueKind::None},
    };
    return options;
}

const std::vector<Placeholder>& Placeholders()
{
    static const std::vector<Placeholder> placeholders = {
        {"FILE", ValueKind::File, ""},
        {"MESSAGE", ValueKind::File, ""},
        {"IN", ValueKind::File, ""},
        {"OUT", ValueKind::File, ""},
        {"A", ValueKind::File, ""},
        {"B", ValueKind::File, ""},
        {"LINE", ValueKind::Choice, "1 2 3 4 5 6"},
    };
    return placeholders;
}

const std::vector<CommandRow>& CommandRows()
{
    static const std::vector<CommandRow> rows = {
        {"ports", {}, {{"", {}}}, "the serial ports, FTDI first", RunPorts},
        {"info",
         {},
         {{"", {}}},
         "the card in the field: ATQA, SAK, UID, type;\n"
         "a Type 2 tag's kind, size, locks and NDEF",
         RunInfo},
        {"poll",
         {{"--interval", "MS", ValueKind::Word},
          {"--count", "N", ValueKind::Word},
          {"--reconnect", nullptr, ValueKind::None},
          {"--hold", "MS", ValueKind::Word},
          {"--mqtt", "URL", ValueKind::Word},
          {"--topic", "PREFIX", ValueKind::Word},
          {"--reader-id", "ID", ValueKind::Word},
          {"--mqtt-config", "FILE", ValueKind::File},
          {"--spool", "DIR", ValueKind::File},
          {"--spool-max", "N", ValueKind::Word},
          {"--ha-discovery", nullptr, ValueKind::None},
          {"--accept-commands", nullptr, ValueKind::None}},
         {{"",
           {"--interval", "--count", "--reconnect", "--hold", "--mqtt", "--topic", "--reader-id",
            "--mqtt-config", "--spool", "--spool-max", "--ha-discovery", "--accept-commands"}}},
         "cards entering and leaving the field, until\n"
         "SIGINT, SIGTERM or SIGHUP (or N events); a card\n"
         "is gone once missed for the hold (1000 ms);\n"
         "--topic, --reader-id, --mqtt-config, --spool,\n"
         "--spool-max, --ha-discovery [PREFIX] and\n"
         "--accept-commands (a back end's requests on\n"
         "PREFIX/ID/cmd) go with --mqtt",
         RunPoll},
        {"dump",
         {{"-o", "FILE", ValueKind::File},
          {"--output", "FILE", ValueKind::File},
          {"--format", "FORMAT", ValueKind::Choice, DumpFormatChoices}},
         {{"", {"-o", "--format"}}},
         "the whole tag: its page map, or a dump file",
         RunDump},
        {"convert",
         {{"--format", "FORMAT", ValueKind::Choice, DumpFormatChoices}},
         {{"IN OUT", {"--format"}}},
         "a dump file saved in another layout (chosen\n"
         "as dump -o chooses it); no port is opened",
         RunConvert},
        {"diff",
         {},
         {{"A B", {}}},
         "the pages two dump files differ on, with\n"
         "their roles; exit 0 when equal, 1 when they\n"
         "differ; no port is opened",
         RunDiff},
        {"restore",
         WriteGuards,
         {{"FILE", {"--locks", "--otp", "--config", "--yes"}}},
         "write a dump back to the tag; an AUTH0 that\n"
         "protects pages (with --config) takes --yes\n"
         "twice: the password is not written",
         RunRestore},
        {"page",
         WriteGuards,
         {{"write N HEX", {"--locks", "--otp", "--config", "--yes"}}},
         "write one page (4 bytes)",
         RunPage},
        {"ndef",
         {{"--lang", "xx", ValueKind::Word},
          {"--ssid", "S", ValueKind::Word},
          {"--key", "K", ValueKind::Word},
          {"--auth", "open|wpa-personal|wpa2-personal|wpa-wpa2-personal", ValueKind::Word},
          {"--name", "N", ValueKind::Word},
          {"--tel", "T", ValueKind::Word},
          {"--email", "E", ValueKind::Word},
          {"--save", "FILE", ValueKind::File},
          {"--otp", nullptr, ValueKind::None},
          Yes},
         {{"read", {"--save"}},
          {"write uri URL", {"--otp", "--yes"}},
          {"write text TEXT", {"--lang", "--otp", "--yes"}},
          {"write wifi", {"+--ssid", "--key", "--auth", "--otp", "--yes"}},
          {"write vcard", {"+--name", "--tel", "--email", "--otp", "--yes"}},
          {"write mime TYPE FILE", {"--otp", "--yes"}},
          {"write file MESSAGE", {"--otp", "--yes"}},
          {"format", {"--otp", "--yes"}},
          {"lock", {"--yes"}}},
         "the tag's NDEF content (--save: the message as\n"
         "raw bytes); a message written: records follow\n"
         "one another (write uri URL text TEXT), or a\n"
         "raw message file alone; format: an empty NDEF\n"
         "message (a blank tag's one-way container only\n"
         "with --otp); lock: the NDEF area read-only\n"
         "for good",
         RunNdef},
        {"eeprom",
         {Yes},
         {{"backup FILE", {}}, {"restore FILE", {"--yes"}}},
         "the board's 512 EEPROM bytes to a file\n"
         "and back (only the bytes that differ)",
         RunEeprom},
        {"uids",
         {Yes},
         {{"list", {}},
          {"add [UID]", {}},
          {"remove UID", {}},
          {"import FILE", {"--yes"}},
          {"export FILE", {}}},
         "the reader's card list; add without a UID\n"
         "enrols the card in the field",
         RunUids},
        {"lcd",
         {{"--default", nullptr, ValueKind::None}},
         {{"LINE TEXT", {}}, {"LINE", {"+--default"}}},
         "a display text: LINE 1-6 (card polling 1-2,\n"
         "unauthorised 1-2, authorised 1-2)",
         RunLcd},
        {"raw",
         {{"--expect", "N", ValueKind::Word}},
         {{"CMD [PAYLOAD...]", {"--expect"}}},
         "one request frame from hex bytes",
         RunRaw},
        {"batch",
         {{"--count", "N", ValueKind::Word},
          {"--start", "K", ValueKind::Word},
          {"--csv", "FILE", ValueKind::File},
          {"--lock", nullptr, ValueKind::None},
          {"--log", "FILE", ValueKind::File},
          {"--otp", nullptr, ValueKind::None},
          Yes},
         {{"uri TEMPLATE", {"--count", "--start", "--csv", "--lock", "--log", "--otp", "--yes"}},
          {"text TEMPLATE", {"--count", "--start", "--csv", "--lock", "--log", "--otp", "--yes"}},
          {"file MESSAGE", {"--count", "--start", "--lock", "--log", "--otp", "--yes"}},
          {"dump FILE", {"--count", "--start", "--lock", "--log", "--yes"}}},
         "tag after tag: write, read back and check,\n"
         "wait for the next; {uid}, {n}, {n:05} and the\n"
         "CSV file's columns in the template; --lock\n"
         "makes each tag read-only once it verified",
         RunBatch},
    };
    return rows;
}

const CommandRow* FindCommand(const std::string& name)
{
    for (const CommandRow& row : CommandRows()) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}

const OptionSpec* FindOption(const CommandRow* row, const std::string& name)
{
    for (const OptionSpec& option : GlobalOptions()) {
        if (name == option.name)
            return &option;
    }
    if (!row)
        return nullptr;
    for (const OptionSpec& option : row->options) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

std::vector<std::string> UsagePieces(const CommandRow& row, const CommandForm& form)
{
    std::vector<std::string> pieces{row.name};
    std::istringstream words(form.words);
    for (std::string word; words >> word;)
        pieces.push_back(word);
    for (const char* listed : form.options) {
        const bool required = listed[0] == '+';
        const char* name = required ? listed + 1 : listed;
        const OptionSpec* option = FindOption(&row, name);
        std::string piece = name;
        if (option && option->kind == ValueKind::Choice && option->choices) {
            std::string names = option->choices();
            std::replace(names.begin(), names.end(), ' ', '|');
            piece += " " + names;
        } else if (option && option->valueName) {
            piece += std::string(" ") + option->valueName;
        }
        pieces.push_back(required ? piece : "[" + piece + "]");
    }
    return pieces;
}
