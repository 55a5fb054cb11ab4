// orvanta-cli when its surroundings fail: standard output on a full disk or
// closed, a huge argument, a locale that writes numbers with a comma, file
// names that are not UTF-8, a stop signal during a write. Run against orvanta-reader-sim on a
// pseudo-terminal.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char Ntag215Uid[] = "04A1B2C3D4E5F6";

bool Exists(const std::string& path)
{
    struct stat facts;
    return ::lstat(path.c_str(), &facts) == 0;
}

class CliUnderFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(board.Start({"--card", std::string("ntag215:") + Ntag215Uid, "--ndef-uri",
                                 "https://example.org/a"}));
    }
    CliResult Cli(std::vector<std::string> arguments, StandardOutput output = StandardOutput::Pipe,
                  const std::vector<std::string>& environment = {})
    {
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        return CliProcess::Run(arguments, environment, 30000, output);
    }
    std::string Path(const std::string& name) const
    {
        return dir.path().toStdString() + "/" + name;
    }

    ReaderSimProcess board;
    QTemporaryDir dir;
};

// Results that cannot be written fail the command (status 4, said on
// standard error); a reader that closed the pipe is a clean end (the poll
// tests hold that).
TEST_F(CliUnderFaults, ResultsThatCannotBeWrittenAreAnError)
{
    ASSERT_EQ(Cli({"uids", "add", "01020304"}).exitStatus, 0);
    struct Case {
        std::vector<std::string> command;
        StandardOutput output;
    };
    const Case cases[] = {
        {{"info"}, StandardOutput::Full},
        {{"--json", "info"}, StandardOutput::Closed},
        {{"dump"}, StandardOutput::Full},
        {{"dump"}, StandardOutput::Closed},
        {{"--json", "dump"}, StandardOutput::Full},
        {{"ndef", "read"}, StandardOutput::Full},
        {{"--json", "ndef", "read"}, StandardOutput::Closed},
        {{"uids", "list"}, StandardOutput::Full},
        {{"uids", "list"}, StandardOutput::Closed},
        {{"page", "write", "5", "01020304", "--yes"}, StandardOutput::Full},
        {{"page", "write", "5", "05060708", "--yes"}, StandardOutput::Closed},
        {{"poll", "--count", "1"}, StandardOutput::Full},
        {{"--json", "poll", "--count", "1"}, StandardOutput::Closed},
        {{"raw", "F1"}, StandardOutput::Full},
        {{"dump", "--format", "json"}, StandardOutput::Full},
        {{"dump", "--format", "raw"}, StandardOutput::Closed},
    };
    for (const Case& c : cases) {
        const std::string shown =
            c.command.back() + (c.output == StandardOutput::Full ? " >/dev/full" : " >&-");
        const CliResult result = Cli(c.command, c.output);
        EXPECT_EQ(result.exitStatus, 4) << shown << ": " << result.err;
        EXPECT_NE(result.err.find("could not be written to standard output"), std::string::npos)
            << shown << ": " << result.err;
    }
    // The page writes did their part before the summary was lost.
    const CliResult dump = Cli({"dump"});
    const std::vector<std::string> pages = Lines(dump.out);
    ASSERT_GT(pages.size(), 5u) << dump.err;
    EXPECT_EQ(pages[5].substr(0, 23), "  5 (0x05)  05 06 07 08");

    // ports lists the machine's serial ports: when it has some, their lines
    // are results like any other.
    const CliResult ports = CliProcess::Run({"ports"});
    ASSERT_EQ(ports.exitStatus, 0);
    EXPECT_EQ(CliProcess::Run({"ports"}, {}, 30000, StandardOutput::Full).exitStatus,
              ports.out.empty() ? 0 : 4);
}

// A reader that closes the pipe before the results come is a clean end. The
// board answers each frame after 20 ms: the pipe is closed long before the
// tag is read.
TEST(CliClosedPipe, AReaderThatWentAwayIsACleanEnd)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", std::string("ntag215:") + Ntag215Uid, "--latency", "20"}));
    const std::vector<std::vector<std::string>> commands = {
        {"dump"}, {"dump", "--format", "raw"}, {"--json", "ndef", "read"}};
    for (const auto& command : commands) {
        std::vector<std::string> arguments = command;
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        CliProcess cli;
        ASSERT_TRUE(cli.Start(arguments));
        cli.CloseOutput();
        EXPECT_EQ(cli.Wait(30000), 0) << command.back() << ": " << cli.Errors();
        EXPECT_EQ(cli.TermSignal(), 0);
    }
}

TEST_F(CliUnderFaults, AUsageErrorQuotesAShortPieceOfAHugeArgument)
{
    const std::string huge(100000, 'A');
    const std::vector<std::vector<std::string>> cases = {
        {"x" + huge},
        {"dump", "--" + huge},
        {"dump", "--format", huge},
        {"page", "write", "4", huge},
        {"page", "write", huge, "01020304"},
        {"uids", "add", huge},
        {"raw", huge},
        {"raw", "30", "G" + huge},
        {"lcd", huge, "x"},
    };
    for (const auto& arguments : cases) {
        const CliResult result = Cli(arguments);
        EXPECT_EQ(result.exitStatus, 2) << arguments[0];
        EXPECT_LT(result.err.size(), 400u) << arguments[0] << ": " << result.err.substr(0, 200);
        EXPECT_NE(result.err.find("AAAA...'"), std::string::npos)
            << arguments[0] << ": " << result.err.substr(0, 200);
    }
}

// The German locale writes 1,5 for one and a half; the trace is read by
// scripts and keeps 1.500 whatever the locale.
TEST_F(CliUnderFaults, TraceTimesUseADotInEveryLocale)
{
    const std::string locales = Path("locales");
    ASSERT_EQ(::mkdir(locales.c_str(), 0700), 0);
    const std::string make =
        "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0) << "localedef (package locales) made no de_DE";
    const std::vector<std::string> german = {"LOCPATH=" + locales, "LC_ALL=de_DE.UTF-8"};
    // The locale is in force: the shell's printf writes a comma with it.
    const std::string check =
        "LOCPATH='" + locales + "' LC_ALL=de_DE.UTF-8 bash -c 'printf %.1f 1,5' | grep -qx '1,5'";
    ASSERT_EQ(std::system(check.c_str()), 0) << "the de_DE locale did not take";

    const CliResult traced = Cli({"--trace", "info"}, StandardOutput::Pipe, german);
    EXPECT_EQ(traced.exitStatus, 0) << traced.err;
    const std::regex time(R"(^ *[0-9]+\.[0-9]{3} ms  (->|<-)  A5 .*)");
    int frames = 0;
    for (const std::string& line : Lines(traced.err)) {
        if (line.find("A5 ") == std::string::npos)
            continue;
        ++frames;
        EXPECT_TRUE(std::regex_match(line, time)) << line;
        EXPECT_EQ(line.find(','), std::string::npos) << line;
    }
    EXPECT_GT(frames, 2) << traced.err;
}

// A file's name is bytes: one that is not UTF-8 is the name used, and shown
// escaped, as the EEPROM commands do.
TEST_F(CliUnderFaults, FileNamesKeepTheirBytes)
{
    const std::string name = Path("tag-\xff\xfe.bin");
    const std::string shown = Path("tag-\\xff\\xfe.bin");
    const CliResult dump = Cli({"dump", "-o", name});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    EXPECT_TRUE(Exists(name)) << "the dump was not saved under the name given";
    EXPECT_NE(dump.err.find(shown), std::string::npos) << dump.err;
    std::ifstream saved(name, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(bytes.size(), 135u * 4); // an NTAG215's 135 pages, raw

    const CliResult restore = Cli({"restore", name, "--yes"});
    EXPECT_EQ(restore.exitStatus, 0) << restore.err;
    const CliResult missing = Cli({"restore", Path("gone-\xff.bin"), "--yes"});
    EXPECT_EQ(missing.exitStatus, 4);
    EXPECT_NE(missing.err.find(Path("gone-\\xff.bin")), std::string::npos) << missing.err;
}

// A stop signal during a restore: the page in flight is finished, the rest
// is not written, the summary says so, and the status is not 0. The board
// answers each frame after 20 ms, so the restore of 100 pages takes seconds
// and the signal, sent once the first write is on the wire, comes early.
TEST(CliStopSignals, ARestoreStopsAfterThePageInFlight)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ReaderSimProcess board;
        ASSERT_TRUE(
            board.Start({"--card", std::string("ntag215:") + Ntag215Uid, "--latency", "20"}));
        // The card's own pages, with pages 4-103 changed: 100 pages to write.
        const std::string file = dir.path().toStdString() + "/changed.bin";
        ASSERT_EQ(CliProcess::Run({"--port", board.PtyPath(), "dump", "-o", file}).exitStatus, 0);
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_EQ(bytes.size(), 135u * 4);
        for (std::size_t at = 4 * 4; at < 104 * 4; ++at)
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        CliProcess cli;
        ASSERT_TRUE(
            cli.Start({"--port", board.PtyPath(), "--trace", "--json", "restore", file, "--yes"}));
        std::string trace;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (trace.find("WRITE") == std::string::npos
               && std::chrono::steady_clock::now() < until) {
            trace += cli.Errors();
            std::this_thread::sleep_for(std::chrono::milliseconds(5)); // a wait, not a pace
        }
        ASSERT_NE(trace.find("WRITE"), std::string::npos) << "no write began: " << trace;
        cli.Signal(signal);
        const std::optional<std::string> summary = cli.ReadLine(30000);
        const int status = cli.Wait(30000);
        EXPECT_EQ(cli.TermSignal(), 0) << "signal " << signal << " ended the program";
        EXPECT_NE(status, 0) << "signal " << signal;
        ASSERT_TRUE(summary) << "signal " << signal << ": no summary";
        const QJsonObject report =
            QJsonDocument::fromJson(QByteArray::fromStdString(*summary)).object();
        EXPECT_TRUE(report.value(QStringLiteral("stopped")).toBool()) << *summary;
        const int written =
            static_cast<int>(report.value(QStringLiteral("written")).toArray().size());
        const int left =
            static_cast<int>(report.value(QStringLiteral("notReached")).toArray().size());
        EXPECT_GE(written, 1) << *summary;
        EXPECT_GE(left, 1) << *summary;
        EXPECT_EQ(written + left, 100) << *summary;
    }
}

} // namespace
