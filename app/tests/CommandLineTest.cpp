#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    QStringList arguments; // after the program's name
    QString environmentPort;
    int exitStatus;
    QString port;            // when the program goes on
    const char* outContains; // nullptr: nothing on standard output
    const char* errContains; // nullptr: nothing on standard error
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineCases : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineCases, ExitStatusOutputAndPort)
{
    const Case& c = GetParam();
    const CommandLine result =
        ParseCommandLine(QStringList{QStringLiteral("orvanta")} + c.arguments, c.environmentPort);

    EXPECT_EQ(result.exitStatus, c.exitStatus);
    if (c.exitStatus == CommandLine::Run) {
        EXPECT_EQ(result.port, c.port);
    }
    if (c.outContains) {
        EXPECT_TRUE(result.standardOutput.contains(QLatin1String(c.outContains)))
            << result.standardOutput.toStdString();
    } else {
        EXPECT_TRUE(result.standardOutput.isEmpty()) << result.standardOutput.toStdString();
    }
    if (c.errContains) {
        EXPECT_TRUE(result.standardError.contains(QLatin1String(c.errContains)))
            << result.standardError.toStdString();
    } else {
        EXPECT_TRUE(result.standardError.isEmpty()) << result.standardError.toStdString();
    }
}

const QString Env = QStringLiteral("/dev/pts/7");

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineCases,
    ::testing::Values(
        Case{"Help", {"--help"}, {}, 0, {}, "Usage: orvanta [options]", nullptr},
        Case{"HelpShort", {"-h"}, Env, 0, {}, "--port <PATH>", nullptr},
        Case{"HelpNamesTheVariable", {"--help"}, {}, 0, {}, "ORVANTA_PORT", nullptr},
        Case{"Version", {"--version"}, {}, 0, {}, "Orvanta 2.0\n", nullptr},
        Case{"VersionShort", {"-v"}, Env, 0, {}, "Orvanta 2.0\n", nullptr},
        Case{"NothingGiven", {}, {}, CommandLine::Run, {}, nullptr, nullptr},
        Case{"VariableOnly", {}, Env, CommandLine::Run, Env, nullptr, nullptr},
        Case{"OptionOnly",
             {"--port", "/dev/ttyUSB1"},
             {},
             CommandLine::Run,
             "/dev/ttyUSB1",
             nullptr,
             nullptr},
        Case{"OptionWinsOverVariable",
             {"--port", "sim"},
             Env,
             CommandLine::Run,
             "sim",
             nullptr,
             nullptr},
        Case{"OptionWithEquals",
             {"--port=/dev/ttyUSB2"},
             Env,
             CommandLine::Run,
             "/dev/ttyUSB2",
             nullptr,
             nullptr},
        Case{"LastPortWins",
             {"--port", "a", "--port", "b"},
             {},
             CommandLine::Run,
             "b",
             nullptr,
             nullptr},
        Case{"PortWithoutValue", {"--port"}, Env, 2, {}, nullptr, "Missing value after '--port'"},
        Case{"EmptyPort", {"--port", ""}, Env, 2, {}, nullptr, "--port needs a path"},
        Case{"UnknownOption", {"--bogus"}, {}, 2, {}, nullptr, "Unknown option 'bogus'"},
        Case{"UsageErrorHint", {"--bogus"}, {}, 2, {}, nullptr, "Try 'orvanta --help'"},
        Case{"QtOptionNotTaken", {"-platform", "offscreen"}, {}, 2, {}, nullptr, "Unknown option"},
        Case{"StrayArgument", {"extra"}, {}, 2, {}, nullptr, "unexpected argument 'extra'"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
