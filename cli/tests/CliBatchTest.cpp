// orvanta-cli batch end to end against orvanta-reader-sim: tags placed and
// taken away in turn, each written with its number and UID, a line a tag on
// standard output, a CSV row a tag in the log, and the tag's pages as the
// NFC Forum URI RTD encodes the record.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// Pages 4 on of a tag holding one URI record for "https://" + rest: NDEF
// Message TLV 03 and its length, header D1 (MB ME SR, well-known), type
// length 01, payload length, type 55 "U", identifier code 04 ("https://"),
// the rest, and the Terminator TLV FE.
QByteArray UriPages(const std::string& rest)
{
    QByteArray bytes;
    bytes.append(char(0x03)).append(char(5 + rest.size())).append(char(0xD1)).append(char(0x01));
    bytes.append(char(1 + rest.size())).append('U').append(char(0x04));
    bytes.append(rest.data(), static_cast<qsizetype>(rest.size()));
    bytes.append(char(0xFE));
    return bytes;
}

QByteArray DataArea(const std::string& port, int bytes)
{
    const CliResult dump = CliProcess::Run({"--port", port, "--json", "dump"});
    EXPECT_EQ(dump.exitStatus, 0) << dump.err;
    const QJsonArray pages =
        QJsonDocument::fromJson(QByteArray::fromStdString(dump.out)).object()["memory"].toArray();
    QByteArray memory;
    for (const QJsonValue& page : pages)
        memory += QByteArray::fromHex(page.toString().toLatin1());
    return memory.mid(16, bytes);
}

TEST(CliBatch, TagAfterTagWithTheirNumbersUidsAndLog)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string log = folder.filePath("batch.csv").toStdString();
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "batch", "uri",
                           "https://orvanta.example/t/{n:03}?u={uid}", "--count", "2", "--start",
                           "9", "--log", log}));

    ASSERT_TRUE(board.Command("place ntag213 04A1B2C3D4E5F6"));
    EXPECT_EQ(cli.ReadLine(20000).value_or(""),
              "9  04A1B2C3D4E5F6  verified  https://orvanta.example/t/009?u=04A1B2C3D4E5F6");
    ASSERT_TRUE(board.Command("remove all"));
    ASSERT_TRUE(board.Command("place ntag213 04B1B2C3D4E5F6"));
    EXPECT_EQ(cli.ReadLine(20000).value_or(""),
              "10  04B1B2C3D4E5F6  verified  https://orvanta.example/t/010?u=04B1B2C3D4E5F6");
    EXPECT_EQ(cli.Wait(20000), 0) << cli.Errors();
    EXPECT_NE(cli.Errors().find("2 tags written (2 verified"), std::string::npos) << cli.Errors();

    const QByteArray expected = UriPages("orvanta.example/t/010?u=04B1B2C3D4E5F6");
    EXPECT_EQ(DataArea(board.PtyPath(), int(expected.size())).toHex(' '), expected.toHex(' '));

    QFile file(QString::fromStdString(log));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "time,uid,number,content,result,reason");
    EXPECT_TRUE(lines[1].endsWith(
        ",04A1B2C3D4E5F6,9,https://orvanta.example/t/009?u=04A1B2C3D4E5F6,verified,"))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(
        ",04B1B2C3D4E5F6,10,https://orvanta.example/t/010?u=04B1B2C3D4E5F6,verified,"))
        << lines[2].toStdString();
}

TEST(CliBatch, UsageErrorsBeforeAnyTag)
{
    const struct {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{"batch", "uri", "https://x.example/{n"}, "without its }"},
        {{"batch", "uri", "https://x.example/{city}"}, "{city}"},
        {{"batch", "uri", "https://x.example/", "--count", "many"}, "--count takes a number"},
        {{"batch", "tape", "x"}, "uri, text, file or dump"},
        {{"batch", "uri"}, "a kind"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"--port", "sim"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        const CliResult result = CliProcess::Run(arguments);
        EXPECT_EQ(result.exitStatus, 2) << c.says;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << c.says;
    }
}

TEST(CliBatch, LockIsAskedOnceAndNotGuessedWithoutATerminal)
{
    const CliResult result = CliProcess::Run(
        {"--port", "sim", "batch", "uri", "https://x.example/{n}", "--count", "1", "--lock"});
    EXPECT_EQ(result.exitStatus, 5) << result.err;
    EXPECT_NE(result.err.find("cannot be undone"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty());
}

} // namespace
