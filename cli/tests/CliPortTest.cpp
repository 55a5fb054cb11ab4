// orvanta-cli's port: the errors name the command line's own remedies, one
// board serves one program whatever name leads to it, an activation answer
// without a UID is no card, and --reconnect reopens only the same board.
#include "cli/tests/CliProcess.h"
#include "tests/support/PtyBoard.h"
#include "tests/support/ReaderSimProcess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace {

std::string Uid(const std::optional<std::string>& line)
{
    if (!line)
        return "(no line)";
    return QJsonDocument::fromJson(QByteArray::fromStdString(*line))
        .object()
        .value(QStringLiteral("uid"))
        .toString()
        .toStdString();
}

// A board played on a pseudo-terminal: its first activations answer status
// 0 without data (no UID at all), later ones a MIFARE Classic 1K (NXP MF1S50
// datasheet: ATQA 0004h, SAK 08h) with the 4-byte UID 1A 2B 3C 4D; the
// next activation of a pass finds no further card (status 01), every other
// request is answered status 0.
PtyBoard::Answer PhantomThenCard()
{
    return [activations = 0](const ByteBuffer& request) mutable -> ByteBuffer {
        const std::uint8_t code = request[1];
        if (code == 0x42 && ++activations > 6)
            return {0xA5, 0x00, 0x0C, 0x04, 0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0, 0, 0, 0, 0x04, 0x08};
        if (code == 0x40 && activations > 6)
            return {0xA5, 0x01, 0x00};
        return {0xA5, 0x00, 0x00};
    };
}

} // namespace

TEST(CliPort, PortErrorsNameTheCommandLinesRemedies)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing = dir.filePath(QStringLiteral("no-reader")).toStdString();
    const std::string plain = dir.filePath(QStringLiteral("plain")).toStdString();
    QFile file(QString::fromStdString(plain));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const std::string& port : {missing, plain}) {
        const CliResult result = CliProcess::Run({"--port", port, "info"});
        EXPECT_EQ(result.exitStatus, 3) << result.err;
        EXPECT_NE(result.err.find("--port"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("orvanta-cli ports"), std::string::npos) << result.err;
        for (const char* menu : {"Choose Port", "Open Interface"})
            EXPECT_EQ(result.err.find(menu), std::string::npos) << menu << " in: " << result.err;
    }
}

TEST(CliPort, ASecondProgramFindsTheBoardBusyThroughAnotherName)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ul:04112233445566"}));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = dir.filePath(QStringLiteral("reader")).toStdString();
    ASSERT_TRUE(QFile::link(QString::fromStdString(board.PtyPath()), QString::fromStdString(link)));
    CliProcess first;
    ASSERT_TRUE(first.Start({"--port", board.PtyPath(), "--json", "poll", "--interval", "20"}));
    EXPECT_EQ(Uid(first.ReadLine(20000)), "04112233445566");

    const CliResult second = CliProcess::Run({"--port", link, "info"});
    EXPECT_EQ(second.exitStatus, 3) << second.err;
    EXPECT_NE(second.err.find("is busy"), std::string::npos) << second.err;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0);
}

TEST(CliPort, AnActivationAnswerWithoutAUidIsNoCard)
{
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    PtyBoard board(pty, PhantomThenCard());
    CliProcess cli;
    ASSERT_TRUE(cli.Start(
        {"--port", pty.SlavePath(), "--json", "poll", "--interval", "20", "--count", "1"}));
    // The first event is the card, not one of the answers before it.
    EXPECT_EQ(Uid(cli.ReadLine(20000)), "1A2B3C4D");
    EXPECT_EQ(cli.Wait(20000), 0) << cli.Errors();
}

TEST(CliPort, ReconnectTakesANewPseudoTerminalOnlyThroughItsLinkMadeAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ReaderSimProcess first;
    ASSERT_TRUE(first.Start({"--card", "ul:04112233445566"}));
    const std::string direct = first.PtyPath();
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", direct, "--json", "poll", "--interval", "20", "--reconnect"}));
    EXPECT_EQ(Uid(cli.ReadLine(20000)), "04112233445566");
    first.Kill();
    ASSERT_TRUE(ErrorsSay(cli, "waiting for it")) << cli.Errors();

    // Another board that took the same pseudo-terminal number is not this
    // reader: the leave of the old card comes, never the other's enter.
    ReaderSimProcess other;
    ASSERT_TRUE(other.Start({"--card", "ul:04AABBCCDDEEFF"}));
    if (other.PtyPath() != direct) {
        cli.Signal(SIGTERM);
        cli.Wait();
        GTEST_SKIP() << "the pseudo-terminal number was not taken again";
    }
    // Three looks (500 ms apart) at the name it waits for.
    const auto line = cli.ReadLine(2000);
    EXPECT_FALSE(line.has_value()) << *line;
    EXPECT_EQ(cli.Errors().find("the board is back"), std::string::npos) << cli.Errors();
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}
