#include "sim/program/SimArguments.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Outcome = SimArguments::Outcome;

struct ArgumentsCase {
    const char* name;
    std::vector<const char*> args; // after the program's name
    Outcome outcome;
    std::string err; // the start of the error text; empty: none
};

void PrintTo(const ArgumentsCase& c, std::ostream* os)
{
    *os << c.name;
}

SimArguments Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "orvanta-reader-sim");
    return ParseSimArguments(static_cast<int>(args.size()), args.data());
}

class Arguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, Outcome)
{
    const SimArguments parsed = Parse(GetParam().args);
    EXPECT_EQ(parsed.outcome, GetParam().outcome);
    EXPECT_EQ(parsed.err.substr(0, GetParam().err.size()), GetParam().err);
    EXPECT_EQ(parsed.err.empty(), GetParam().err.empty()) << parsed.err;
    EXPECT_EQ(parsed.out.empty(), GetParam().outcome != Outcome::Stop) << parsed.out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Arguments,
    ::testing::Values(ArgumentsCase{"None", {}, Outcome::Run, ""},
                      ArgumentsCase{"Help", {"--help"}, Outcome::Stop, ""},
                      ArgumentsCase{"ShortHelp", {"-h"}, Outcome::Stop, ""},
                      ArgumentsCase{"Version", {"--version"}, Outcome::Stop, ""},
                      ArgumentsCase{
                          "HelpStopsBeforeALaterError", {"--help", "--bogus"}, Outcome::Stop, ""},
                      ArgumentsCase{"CardWithoutValue",
                                    {"--card"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: --card needs a value\n"},
                      ArgumentsCase{"EepromWithoutValue",
                                    {"--eeprom"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: --eeprom needs a value\n"},
                      ArgumentsCase{"LatencyNotANumber",
                                    {"--latency", "5ms"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: bad latency '5ms'\n"},
                      ArgumentsCase{"LatencyEmpty",
                                    {"--latency", ""},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: bad latency ''\n"},
                      ArgumentsCase{"LatencyNegative",
                                    {"--latency", "-1"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: bad latency '-1'\n"},
                      ArgumentsCase{"LatencyTooLong",
                                    {"--latency", "10001"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: bad latency '10001'\n"},
                      ArgumentsCase{"LatencyLongest", {"--latency", "10000"}, Outcome::Run, ""},
                      ArgumentsCase{"NdefUriWithoutACard",
                                    {"--ndef-uri", "https://a"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: --ndef-uri needs a --card to hold it\n"},
                      ArgumentsCase{"NdefUriEmpty",
                                    {"--card", "ntag213", "--ndef-uri", ""},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: --ndef-uri needs a URI\n"},
                      ArgumentsCase{"NdefUriBeforeItsCard",
                                    {"--ndef-uri", "https://a", "--card", "ntag213"},
                                    Outcome::Run,
                                    ""},
                      ArgumentsCase{"Unknown",
                                    {"--bogus"},
                                    Outcome::UsageError,
                                    "orvanta-reader-sim: unknown argument '--bogus'\nusage: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Arguments, SettingsTakeEveryOption)
{
    const SimArguments parsed =
        Parse({"--demo", "--card", "ul", "--card", "1k:01020304", "--eeprom", "image.bin",
               "--wire-time", "--latency", "16", "--verbose", "--ndef-uri", "https://a b"});
    ASSERT_EQ(parsed.outcome, Outcome::Run);
    const SimSettings& s = parsed.settings;
    EXPECT_TRUE(s.demo);
    EXPECT_EQ(s.cards, (std::vector<std::string>{"ul", "1k:01020304"}));
    EXPECT_EQ(s.eepromPath, "image.bin");
    EXPECT_TRUE(s.wireTime);
    EXPECT_EQ(s.latency, std::chrono::milliseconds(16));
    EXPECT_TRUE(s.verbose);
    EXPECT_EQ(s.ndefUri, "https://a b");

    const SimSettings defaults = Parse({}).settings;
    EXPECT_FALSE(defaults.demo || defaults.wireTime || defaults.verbose);
    EXPECT_TRUE(defaults.cards.empty() && defaults.eepromPath.empty() && defaults.ndefUri.empty());
    EXPECT_EQ(defaults.latency.count(), 0);
}

TEST(Arguments, HelpNamesEveryOption)
{
    const std::string help = Parse({"--help"}).out;
    for (const char* option : {"--demo", "--card", "--eeprom", "--wire-time", "--latency",
                               "--verbose", "--version", "--help", "--ndef-uri"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
