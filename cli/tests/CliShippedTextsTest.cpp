// What the package ships beside the program: the manual page's exit status
// table is the one --help prints, its command list is the command table's,
// and the bash completion the build writes offers every command and option
// of the table, never running what a port's name holds.
#include "cli/CommandTable.h"
#include "cli/tests/CliProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words bash's completion offers for the words typed (the last one is
// the one being completed); setUp is bash run after the completion is
// loaded, in folder (a private one of the test's, else a new one).
std::set<std::string> Completions(const std::vector<std::string>& typed,
                                  const std::string& setUp = "", const std::string& inFolder = "")
{
    std::string words = "orvanta-cli";
    for (const std::string& word : typed)
        words += " '" + word + "'";
    const std::string script = "source '" ORVANTA_CLI_COMPLETION "'; " + setUp + "\nCOMP_WORDS=("
                               + words
                               + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                 "_orvanta_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    char folder[] = "/tmp/orvanta-completion-XXXXXX";
    if (!::mkdtemp(folder))
        return {};
    const std::string file = std::string(folder) + "/complete.sh";
    std::ofstream(file) << script << "\n";
    ChildSetup setup;
    setup.folder = inFolder.empty() ? std::string(folder) : inFolder;
    setup.err = ChildStream::Inherited;
    std::set<std::string> offered;
    for (const std::string& word : Lines(ChildProcess::Run("/bin/bash", {file}, setup).out))
        if (!word.empty())
            offered.insert(word);
    std::remove(file.c_str());
    ::rmdir(folder);
    return offered;
}

TEST(CliShippedTexts, TheManualPageHasTheExitStatusTableOfHelp)
{
    const std::string help = CliProcess::Run({"--help"}).out;
    std::vector<std::pair<std::string, std::string>> fromHelp;
    std::istringstream helpLines(help.substr(help.find("Exit status:")));
    for (std::string line; std::getline(helpLines, line);) {
        if (line.size() > 5 && line.substr(0, 2) == "  " && std::isdigit(line[2]))
            fromHelp.emplace_back(line.substr(2, 1), line.substr(5));
    }
    // .TP / .B N / text, with the manual page's escaped minus signs.
    const std::string page = ReadFile(ORVANTA_SOURCE_DIR "/packaging/man/orvanta-cli.1.in");
    std::istringstream pageLines(page.substr(page.find(".SH EXIT STATUS")));
    std::vector<std::pair<std::string, std::string>> fromPage;
    std::string line, status;
    std::getline(pageLines, line);
    while (std::getline(pageLines, line) && line.rfind(".SH", 0) != 0) {
        if (line.rfind(".B ", 0) == 0) {
            status = line.substr(3);
        } else if (line != ".TP") {
            std::string text;
            for (std::size_t i = 0; i < line.size(); ++i)
                text += line.compare(i, 2, "\\-") == 0 ? (++i, '-') : line[i];
            fromPage.emplace_back(status, text);
        }
    }
    EXPECT_EQ(fromHelp.size(), 8u);
    EXPECT_EQ(fromPage, fromHelp);
}

TEST(CliShippedTexts, TheCompletionOffersEveryCommandAndOptionOfTheTable)
{
    std::set<std::string> commands;
    for (const CommandRow& row : CommandRows())
        commands.insert(row.name);
    EXPECT_EQ(Completions({""}), commands);
    for (const CommandRow& row : CommandRows()) {
        const std::set<std::string> offered = Completions({row.name, "-"});
        for (const OptionSpec& option : row.options)
            EXPECT_TRUE(offered.count(option.name)) << row.name << " " << option.name;
        for (const char* global : {"--port", "--trace", "--json"})
            EXPECT_TRUE(offered.count(global)) << row.name << " " << global;
    }
    struct Case {
        std::vector<std::string> typed;
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {{"ndef", ""}, {"read", "write", "format", "lock"}},
        {{"--json", "ndef", "write", ""}, {"uri", "text", "wifi", "vcard", "mime", "file"}},
        {{"ndef", "write", "uri", ""}, {}},
        {{"ndef", "write", "file", ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-c"},
         {ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-cli.in"}},
        {{"uids", ""}, {"list", "add", "remove", "import", "export"}},
        {{"eeprom", ""}, {"backup", "restore"}},
        {{"page", ""}, {"write"}},
        {{"lcd", ""}, {"1", "2", "3", "4", "5", "6"}},
        {{"dump", "--format", ""}, {"raw", "json", "pm3bin", "flipper"}},
        // A value is not taken for the command.
        {{"--port", "sim", "e"}, {"eeprom"}},
        {{"poll", "--count", "3", "--re"}, {"--reconnect", "--reader-id"}},
        {{"--port", "s"}, {"sim"}},
        {{"restore", ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-c"},
         {ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-cli.in"}},
        {{"uids", "import", ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-c"},
         {ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-cli.in"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Completions(c.typed), c.offered) << c.typed[c.typed.size() - 2];
}

// A port's name is another user's text (a by-id link's name comes from the
// device): the completion offers it quoted for the shell and runs nothing
// of it.
TEST(CliShippedTexts, TheCompletionRunsNothingAPortNameHolds)
{
    char folder[] = "/tmp/orvanta-ports-XXXXXX";
    ASSERT_TRUE(::mkdtemp(folder));
    const std::string dir = folder;
    ASSERT_EQ(::mkdir((dir + "/ports").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir + "/cwd").c_str(), 0700), 0);
    const char* const names[] = {"$(touch X)", "`touch Y`", "a;touch Z", "b c"};
    for (const char* name : names)
        std::ofstream(dir + "/ports/" + name) << "";
    const std::string setUp = "_orvanta_cli_port_globs=('" + dir + "/ports/*')";
    // What bash's printf %q gives for each name.
    const std::set<std::string> quoted = {
        "sim",
        dir + "/ports/\\$\\(touch\\ X\\)",
        dir + "/ports/\\`touch\\ Y\\`",
        dir + "/ports/a\\;touch\\ Z",
        dir + "/ports/b\\ c",
    };
    EXPECT_EQ(Completions({"--port", ""}, setUp, dir + "/cwd"), quoted);
    EXPECT_EQ(Completions({"info", "--port", ""}, setUp, dir + "/cwd"), quoted);
    for (const char* made : {"X", "Y", "Z"}) {
        EXPECT_NE(::access((dir + "/cwd/" + made).c_str(), F_OK), 0) << made;
        std::remove((dir + "/cwd/" + made).c_str());
    }
    for (const char* name : names)
        std::remove((dir + "/ports/" + name).c_str());
    ::rmdir((dir + "/ports").c_str());
    ::rmdir((dir + "/cwd").c_str());
    ::rmdir(folder);
}

// The manual page's COMMANDS section as plain words: troff's font macros
// and escapes taken out, every line's words joined with a space.
std::string PlainCommandsSection(std::string& headings)
{
    const std::string page = ReadFile(ORVANTA_SOURCE_DIR "/packaging/man/orvanta-cli.1.in");
    const std::size_t from = page.find(".SH COMMANDS");
    const std::size_t to = page.find("\n.SH ", from + 1);
    std::istringstream lines(page.substr(from, to - from));
    std::string text;
    bool heading = false;
    for (std::string line; std::getline(lines, line);) {
        std::string plain;
        bool alternating = false;
        if (!line.empty() && line[0] == '.') {
            const std::string macro = line.substr(0, line.find(' '));
            if (macro == ".TP")
                heading = true;
            alternating = macro.size() == 3 && macro != ".TP" && macro != ".PD";
            line = line.size() > macro.size() ? line.substr(macro.size() + 1) : "";
        }
        // Arguments: words or "quoted words"; the alternating macros join them.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (line.compare(i, 2, "\\-") == 0) {
                plain += '-';
                ++i;
            } else if (line.compare(i, 2, "\\f") == 0) {
                i += 2;
            } else if (line[i] == ' ' && !quoted) {
                plain += alternating ? "" : " ";
            } else {
                plain += line[i];
            }
        }
        if (heading && !line.empty()) {
            headings += plain + "\n";
            heading = false;
        }
        text += " " + plain;
    }
    return text;
}

TEST(CliShippedTexts, TheManualPageListsTheCommandsOfTheTable)
{
    std::string headings;
    const std::string page = PlainCommandsSection(headings);
    for (const CommandRow& row : CommandRows()) {
        for (const CommandForm& form : row.forms) {
            const std::string usage = std::string(row.name) + (*form.words ? " " : "") + form.words;
            EXPECT_NE(page.find(usage), std::string::npos) << usage;
        }
        for (const OptionSpec& option : row.options)
            EXPECT_NE(page.find(option.name), std::string::npos) << row.name << " " << option.name;
    }
    // And nothing the table does not have.
    std::istringstream entries(headings);
    for (std::string entry; std::getline(entries, entry);) {
        const std::string name = entry.substr(0, entry.find_first_of(" ["));
        EXPECT_NE(FindCommand(name), nullptr) << entry;
    }
}

} // namespace
