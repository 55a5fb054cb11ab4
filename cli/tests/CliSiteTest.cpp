// A site: eight simulated boards, eight pollers, one mosquitto. Cards are
// placed and removed on each board, one poller is killed (SIGKILL) with an
// event just printed and started again on its spool, and the broker is
// restarted while events happen. Every event each poller printed reaches
// the subscriber at least once, in order, and exactly once after dropping
// repeats by id; nothing is lost.
#include "cli/tests/CliProcess.h"
#include "tests/support/MqttTestRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <set>

namespace {

constexpr int Readers = 8;

std::int64_t IdOf(const std::string& json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json))
        .object()
        .value(QStringLiteral("id"))
        .toInteger(-1);
}

struct Reader {
    std::string id;
    ReaderSimProcess board;
    std::unique_ptr<CliProcess> poll;
    std::vector<std::int64_t> printed; // the ids, in the order printed
};

class Site : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (MosquittoBroker::ProgramPath().empty())
            GTEST_SKIP() << "mosquitto is not installed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(broker.Start(dir.path().toStdString()));
        ASSERT_TRUE(subscriber.Start(broker.Port(), "orvanta-site-subscriber", "site/+/event"));
    }
    void StartPoll(Reader& reader)
    {
        reader.poll = std::make_unique<CliProcess>();
        ASSERT_TRUE(reader.poll->Start(
            {"--port", reader.board.PtyPath(), "--json", "poll", "--interval", "20", "--hold", "0",
             "--mqtt", "mqtt://127.0.0.1:" + std::to_string(broker.Port()), "--topic", "site",
             "--reader-id", reader.id, "--spool",
             dir.filePath(QString::fromStdString("spool-" + reader.id)).toStdString()}));
    }
    // A board command and the event line it makes the poller print.
    void Event(Reader& reader, const std::string& command)
    {
        ASSERT_TRUE(reader.board.Command(command));
        const auto line = reader.poll->ReadLine(30000);
        ASSERT_TRUE(line) << reader.id << " " << command << ": " << reader.poll->Errors();
        reader.printed.push_back(IdOf(*line));
    }
    // The ids each reader's topic carried, in the order received.
    std::map<std::string, std::vector<std::int64_t>> Received()
    {
        std::map<std::string, std::vector<std::int64_t>> received;
        for (const ReceivedMessage& m : subscriber.Messages())
            received[m.topic].push_back(IdOf(m.payload));
        return received;
    }

    QTemporaryDir dir;
    MosquittoBroker broker;
    MqttSubscriber subscriber;
    Reader readers[Readers];
};

std::vector<std::int64_t> WithoutRepeats(const std::vector<std::int64_t>& ids)
{
    std::vector<std::int64_t> kept;
    std::set<std::int64_t> seen;
    for (const std::int64_t id : ids)
        if (seen.insert(id).second)
            kept.push_back(id);
    return kept;
}

TEST_F(Site, EightReadersLoseNothingAcrossABrokerRestartAndAKilledPoller)
{
    for (int i = 0; i < Readers; ++i) {
        readers[i].id = "door" + std::to_string(i + 1);
        ASSERT_TRUE(readers[i].board.Start());
        StartPoll(readers[i]);
    }
    for (Reader& reader : readers) {
        Event(reader, "place ul 04112233445566");
        Event(reader, "remove all");
    }
    // door3 is killed with its enter just printed (so in its spool), and
    // started again: that enter goes first, then the card still in the
    // field enters for the new poller.
    Reader& killed = readers[2];
    Event(killed, "place 1k 1A2B3C4D");
    killed.poll->Signal(SIGKILL);
    killed.poll->Wait();
    StartPoll(killed);
    const auto again = killed.poll->ReadLine(30000);
    ASSERT_TRUE(again) << killed.poll->Errors();
    killed.printed.push_back(IdOf(*again));
    Event(killed, "remove all");

    broker.Stop();
    for (Reader& reader : readers) {
        Event(reader, "place ntag215 04AABBCCDDEEFF");
        Event(reader, "remove all");
    }
    ASSERT_TRUE(broker.Restart());
    for (Reader& reader : readers)
        Event(reader, "place 1k 0A0B0C0D");

    // Every printed id of every reader arrived (at least once).
    const auto complete = [&](const std::vector<ReceivedMessage>& messages) {
        std::map<std::string, std::set<std::int64_t>> got;
        for (const ReceivedMessage& m : messages)
            got[m.topic].insert(IdOf(m.payload));
        for (Reader& reader : readers) {
            const auto& ids = got["site/" + reader.id + "/event"];
            for (const std::int64_t id : reader.printed)
                if (!ids.count(id))
                    return false;
        }
        return true;
    };
    bool all = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!all && std::chrono::steady_clock::now() < until) {
        all = subscriber.WaitFor(complete, 200);
        for (Reader& reader : readers)
            reader.poll->Errors(); // keeps its standard error from filling
    }
    ASSERT_TRUE(all) << "some events never arrived";
    const auto received = Received();
    int printed = 0, arrived = 0, repeats = 0;
    for (Reader& reader : readers) {
        SCOPED_TRACE(reader.id);
        const auto& ids = received.at("site/" + reader.id + "/event");
        EXPECT_EQ(WithoutRepeats(ids), reader.printed) << "every event once, in order";
        printed += static_cast<int>(reader.printed.size());
        arrived += static_cast<int>(ids.size());
        repeats += static_cast<int>(ids.size() - WithoutRepeats(ids).size());
        reader.poll->Signal(SIGTERM);
        EXPECT_EQ(reader.poll->Wait(), 0) << reader.poll->Errors();
    }
    RecordProperty("printed", printed);
    RecordProperty("arrived", arrived);
    RecordProperty("repeats", repeats);
    std::printf("site: %d events printed, %d arrived, %d repeats dropped by id\n", printed, arrived,
                repeats);
}

} // namespace
