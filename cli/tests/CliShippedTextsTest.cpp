// What the package ships beside the program: the manual page's exit status
// table is the one --help prints, and the bash completion offers every
// command and every option the program takes.
#include "cli/CommandLine.h"
#include "cli/tests/CliProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

const char* const Commands[] = {"ports", "info",   "poll", "dump", "restore", "page",
                                "ndef",  "eeprom", "uids", "lcd",  "raw"};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The words bash's completion offers for the words typed (the last one is
// the one being completed).
std::set<std::string> Completions(const std::vector<std::string>& typed)
{
    std::string words = "orvanta-cli";
    for (const std::string& word : typed)
        words += " '" + word + "'";
    const std::string script = "source '" ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-cli'; "
                               "COMP_WORDS=("
                               + words
                               + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); "
                                 "_orvanta_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
    char folder[] = "/tmp/orvanta-completion-XXXXXX";
    if (!::mkdtemp(folder))
        return {};
    const std::string file = std::string(folder) + "/complete.sh";
    std::ofstream(file) << script << "\n";
    const std::string command = "bash '" + file + "'";
    std::set<std::string> offered;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string word(line);
            while (!word.empty() && word.back() == '\n')
                word.pop_back();
            if (!word.empty())
                offered.insert(word);
        }
        ::pclose(pipe);
    }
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

TEST(CliShippedTexts, TheCompletionOffersEveryCommandAndOption)
{
    EXPECT_EQ(Completions({""}), std::set<std::string>(std::begin(Commands), std::end(Commands)));
    for (const char* command : Commands) {
        const std::vector<OptionRule>* options = CommandOptions(command);
        ASSERT_NE(options, nullptr) << command;
        const std::set<std::string> offered = Completions({command, "-"});
        for (const OptionRule& option : *options)
            EXPECT_TRUE(offered.count(option.name)) << command << " " << option.name;
        for (const char* global : {"--port", "--trace", "--json"})
            EXPECT_TRUE(offered.count(global)) << command << " " << global;
    }
    struct Case {
        std::vector<std::string> typed;
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {{"ndef", ""}, {"read", "write", "format"}},
        {{"--json", "ndef", "write", ""}, {"uri", "text"}},
        {{"uids", ""}, {"list", "add", "remove", "import", "export"}},
        {{"eeprom", ""}, {"backup", "restore"}},
        {{"dump", "--format", ""}, {"raw", "json", "pm3bin", "flipper"}},
        {{"--port", "s"}, {"sim"}},
        {{"restore", ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-c"},
         {ORVANTA_SOURCE_DIR "/packaging/completion/orvanta-cli"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Completions(c.typed), c.offered) << c.typed[c.typed.size() - 2];
}

} // namespace
