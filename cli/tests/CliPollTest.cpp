// orvanta-cli poll end to end: card events as JSON lines read back with a
// JSON parser, the clean endings (SIGINT, SIGTERM, SIGHUP, a closed pipe, --count),
// and a board pulled away with and without --reconnect.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace {

QJsonObject Event(const std::optional<std::string>& line)
{
    if (!line)
        return {};
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(*line), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << *line;
    return document.object();
}

std::string Text(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString().toStdString();
}

// Waits, with a generous deadline, until standard error says something.
bool ErrorsSay(CliProcess& cli, const std::string& words, int timeoutMs = 20000)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (cli.Errors().find(words) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

TEST(CliPoll, EventsAsJsonLinesUntilTheCount)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    ASSERT_TRUE(cli.Start(
        {"--port", board.PtyPath(), "--json", "poll", "--interval", "20", "--count", "3"}));
    ASSERT_TRUE(board.Command("place ul 04112233445566"));
    const QJsonObject enter = Event(cli.ReadLine());
    EXPECT_EQ(Text(enter, "event"), "enter");
    EXPECT_EQ(Text(enter, "uid"), "04112233445566");
    // MIFARE Ultralight (MF0ICU1 datasheet, 8.3): ATQA 0044h, 44 00 on air; SAK 00h.
    EXPECT_EQ(Text(enter, "atqa"), "4400");
    EXPECT_EQ(Text(enter, "sak"), "00");
    EXPECT_FALSE(Text(enter, "type").empty());
    const QString time = enter.value(QStringLiteral("time")).toString();
    EXPECT_TRUE(QDateTime::fromString(time, Qt::ISODateWithMs).isValid()) << time.toStdString();
    EXPECT_EQ(time.size(), 24) << "YYYY-MM-DDTHH:MM:SS.mmmZ: " << time.toStdString();

    ASSERT_TRUE(board.Command("place 1k 1A2B3C4D"));
    ASSERT_TRUE(board.Command("remove 04112233445566"));
    // The 1K may be seen before the Ultralight is gone, or in the same pass.
    std::vector<std::pair<std::string, std::string>> events;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject event = Event(cli.ReadLine());
        events.emplace_back(Text(event, "event"), Text(event, "uid"));
    }
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{
                          {"enter", "1A2B3C4D"}, {"leave", "04112233445566"}}));
    EXPECT_EQ(cli.Wait(), 0) << "ends by itself after three events";
}

TEST(CliPoll, StopSignalsAndAClosedPipeEndItCleanly)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        ReaderSimProcess board;
        ASSERT_TRUE(board.Start({"--card", "ul:04112233445566"}));
        CliProcess cli;
        ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "poll", "--interval", "20"}));
        const std::optional<std::string> line = cli.ReadLine();
        ASSERT_TRUE(line);
        EXPECT_NE(line->find(" enter 04112233445566 "), std::string::npos) << *line;
        if (signal == SIGPIPE) {
            // The consumer goes away; the next event's write finds no reader.
            cli.CloseOutput();
            ASSERT_TRUE(board.Command("remove all"));
        } else {
            cli.Signal(signal);
        }
        EXPECT_EQ(cli.Wait(), 0) << "signal " << signal << ", ended by signal " << cli.TermSignal();
        EXPECT_EQ(cli.TermSignal(), 0);
    }
}

TEST(CliPoll, APulledBoardEndsThePollWithItsOwnStatus)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ul:04112233445566"}));
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "poll", "--interval", "20"}));
    ASSERT_TRUE(cli.ReadLine());
    board.Kill();
    EXPECT_EQ(cli.Wait(20000), 6);
    EXPECT_NE(cli.Errors().find("the board went away"), std::string::npos) << cli.Errors();
}

TEST(CliPoll, WithReconnectItWaitsForTheBoardAndGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The port is a symbolic link, pointed at the new board's pty when it comes.
    const std::string port = dir.filePath(QStringLiteral("reader")).toStdString();
    ReaderSimProcess first;
    ASSERT_TRUE(first.Start({"--card", "ul:04112233445566"}));
    ASSERT_TRUE(QFile::link(QString::fromStdString(first.PtyPath()), QString::fromStdString(port)));
    CliProcess cli;
    // The one-pass rule: the old card leaves in the first pass of the new board.
    ASSERT_TRUE(cli.Start(
        {"--port", port, "--json", "poll", "--interval", "20", "--hold", "0", "--reconnect"}));
    EXPECT_EQ(Text(Event(cli.ReadLine()), "uid"), "04112233445566");

    first.Kill();
    ASSERT_TRUE(ErrorsSay(cli, "waiting for it")) << cli.Errors();
    ReaderSimProcess second;
    ASSERT_TRUE(second.Start({"--card", "ul:04AABBCCDDEEFF"}));
    const std::string next = port + ".next";
    ASSERT_TRUE(
        QFile::link(QString::fromStdString(second.PtyPath()), QString::fromStdString(next)));
    ASSERT_EQ(std::rename(next.c_str(), port.c_str()), 0);

    std::vector<std::pair<std::string, std::string>> events;
    for (int i = 0; i < 2; ++i) {
        const QJsonObject event = Event(cli.ReadLine(20000));
        events.emplace_back(Text(event, "event"), Text(event, "uid"));
    }
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::string>>{
                          {"leave", "04112233445566"}, {"enter", "04AABBCCDDEEFF"}}));
    EXPECT_TRUE(ErrorsSay(cli, "the board is back"));
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}

} // namespace
