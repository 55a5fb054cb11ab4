#include "cli/tests/CliProcess.h"

#include <cctype>
#include <chrono>
#include <sstream>
#include <thread>

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string CliProcess::ProgramPath()
{
    return ORVANTA_CLI_PATH;
}

namespace {

ChildSetup SetupOf(const std::vector<std::string>& environment, StandardOutput output)
{
    ChildSetup setup;
    setup.environment = environment;
    setup.removed = {"ORVANTA_PORT"}; // the tests name the port themselves
    // Standard input at its end: no terminal, no answers.
    setup.out = output == StandardOutput::Full     ? ChildStream::Full
                : output == StandardOutput::Closed ? ChildStream::Closed
                                                   : ChildStream::Pipe;
    return setup;
}

} // namespace

bool CliProcess::Start(const std::vector<std::string>& arguments,
                       const std::vector<std::string>& environment, StandardOutput output)
{
    return child_.Start(ProgramPath(), arguments, SetupOf(environment, output));
}

CliResult CliProcess::Run(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment, int timeoutMs,
                          StandardOutput output)
{
    ChildResult run =
        ChildProcess::Run(ProgramPath(), arguments, SetupOf(environment, output), {}, timeoutMs);
    return {run.exitCode, std::move(run.out), std::move(run.err)};
}

bool ErrorsSay(CliProcess& cli, const std::string& words, int timeoutMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (cli.Errors().find(words) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string TestNameOf(const char* text)
{
    std::string name;
    for (const char* c = text; *c != '\0'; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}
