// poll --mqtt against a real mosquitto broker started by the test on a free
// loopback port: every event once and in order across a broker restart, the
// retained online/offline status and the last will; the publisher's bounded
// queue; and the broker settings as the command line and the file give them.
#include "cli/tests/CliProcess.h"
#include "feed/EventSpool.h"
#include "feed/MqttSession.h"
#include "feed/MqttSettings.h"
#include "tests/support/MqttTestRig.h"
#include "tests/support/ReaderSimProcess.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

std::vector<std::string> Payloads(const std::vector<ReceivedMessage>& messages,
                                  const std::string& topic)
{
    std::vector<std::string> payloads;
    for (const ReceivedMessage& m : messages) {
        if (m.topic == topic)
            payloads.push_back(m.payload);
    }
    return payloads;
}

// QoS 1 delivers at least once: an event whose acknowledgement was lost
// with the connection comes again, with the same id and the same bytes. A
// back end drops such repeats; so does this.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& payloads)
{
    std::vector<std::string> once;
    for (const std::string& payload : payloads) {
        if (std::find(once.begin(), once.end(), payload) == once.end())
            once.push_back(payload);
    }
    return once;
}

std::size_t Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
}

QJsonObject Json(const std::string& payload)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(payload)).object();
}

// The "state" of each status message, in order.
std::vector<std::string> States(const std::vector<ReceivedMessage>& messages,
                                const std::string& topic)
{
    std::vector<std::string> states;
    for (const std::string& payload : Payloads(messages, topic))
        states.push_back(Json(payload).value(QStringLiteral("state")).toString().toStdString());
    return states;
}

// Waits until poll's trace shows count events acknowledged by the broker.
bool Acknowledged(CliProcess& cli, std::size_t count)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        const std::string errors = cli.Errors();
        std::size_t seen = 0;
        for (std::size_t at = errors.find("<- event acknowledged"); at != std::string::npos;
             at = errors.find("<- event acknowledged", at + 1))
            ++seen;
        if (seen >= count)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Waits for the subscriber while reading poll's standard error, which its
// trace would otherwise fill until poll blocks.
bool WaitReading(MqttSubscriber& subscriber, CliProcess& cli,
                 const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                 std::chrono::seconds bound = std::chrono::seconds(60))
{
    const auto until = std::chrono::steady_clock::now() + bound;
    while (std::chrono::steady_clock::now() < until) {
        if (subscriber.WaitFor(done, 50))
            return true;
        cli.Errors();
    }
    return false;
}

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (MosquittoBroker::ProgramPath().empty())
            GTEST_SKIP() << "mosquitto is not installed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(broker.Start(dir.path().toStdString()));
        ASSERT_TRUE(subscriber.Start(broker.Port(), "orvanta-test-subscriber", "site/#"));
    }
    std::string Url() const { return "mqtt://127.0.0.1:" + std::to_string(broker.Port()); }
    // A spool of its own in the test's folder, never the user's state folder.
    std::string Spool(const char* name) const { return dir.filePath(name).toStdString(); }
    // The broker's own log, for a failed assertion to show.
    std::string BrokerLog() const
    {
        std::ifstream in(dir.filePath(QStringLiteral("mosquitto.log")).toStdString());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QTemporaryDir dir;
    MosquittoBroker broker;
    MqttSubscriber subscriber;
};

TEST_F(BrokerTest, EveryEventOnceAndInOrderAcrossABrokerRestart)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    // --trace tells when the broker has acknowledged an event.
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "--trace", "--json", "poll", "--interval",
                           "20", "--hold", "0", "--mqtt", Url(), "--topic", "site", "--reader-id",
                           "door1", "--spool", Spool("spool-door1")}));
    const std::string events = "site/door1/event";
    const std::string status = "site/door1/status";
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, status), "online") == 1;
    })) << cli.Errors();

    // What poll printed is what the broker must carry, line for line.
    std::vector<std::string> printed;
    const auto place = [&](const std::string& command) {
        ASSERT_TRUE(board.Command(command));
        const std::optional<std::string> line = cli.ReadLine(20000);
        ASSERT_TRUE(line) << command << ": " << cli.Errors();
        printed.push_back(*line);
    };
    place("place ul 04112233445566");
    place("remove all");
    ASSERT_TRUE(WaitReading(subscriber, cli,
                            [&](const auto& m) { return Payloads(m, events).size() == 2; }));
    // QoS 1 sends an event again when its acknowledgement is lost with the
    // connection: the broker goes away once poll has both.
    ASSERT_TRUE(Acknowledged(cli, 2)) << cli.Errors();

    // The broker goes away; the events of that time wait in poll's queue.
    broker.Stop();
    place("place ntag215 04AABBCCDDEEFF");
    place("remove all");
    place("place 1k 1A2B3C4D");
    std::this_thread::sleep_for(std::chrono::seconds(3)); // away for a while, not an assertion
    ASSERT_TRUE(broker.Restart());

    ASSERT_TRUE(
        WaitReading(subscriber, cli,
                    [&](const auto& m) { return WithoutRepeats(Payloads(m, events)).size() >= 5; }))
        << Payloads(subscriber.Messages(), events).size() << " events arrived; " << BrokerLog();
    ASSERT_TRUE(WaitReading(
        subscriber, cli, [&](const auto& m) { return Count(States(m, status), "online") == 2; }));
    EXPECT_EQ(WithoutRepeats(Payloads(subscriber.Messages(), events)), printed);

    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
    EXPECT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        const auto statuses = States(m, status);
        return !statuses.empty() && statuses.back() == "offline";
    })) << "a clean end says offline";
    EXPECT_EQ(WithoutRepeats(Payloads(subscriber.Messages(), events)), printed)
        << "every event once, in order, after dropping repeats";

    // The status is retained: a newcomer hears it at once.
    MqttSubscriber newcomer;
    ASSERT_TRUE(newcomer.Start(broker.Port(), "orvanta-test-newcomer", status));
    ASSERT_TRUE(newcomer.WaitFor([](const auto& m) { return !m.empty(); }));
    const ReceivedMessage heard = newcomer.Messages().front();
    EXPECT_TRUE(heard.retained);
    EXPECT_EQ(Json(heard.payload).value(QStringLiteral("state")).toString(), "offline");
    EXPECT_EQ(Json(heard.payload).value(QStringLiteral("spooled")).toInt(-1), 0);
}

TEST_F(BrokerTest, AKilledPollLeavesOfflineAsItsLastWill)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "poll", "--mqtt", Url(), "--topic", "site",
                           "--reader-id", "door2", "--spool", Spool("spool-door2")}));
    const std::string status = "site/door2/status";
    ASSERT_TRUE(subscriber.WaitFor([&](const auto& m) { return !Payloads(m, status).empty(); }));
    EXPECT_EQ(States(subscriber.Messages(), status).back(), "online");
    cli.Signal(SIGKILL);
    cli.Wait();
    EXPECT_TRUE(subscriber.WaitFor([&](const auto& m) { return Payloads(m, status).size() == 2; }));
    EXPECT_EQ(States(subscriber.Messages(), status).back(), "offline");
}

// Standard output is a convenience beside the feed: when it fails (a full
// disk), every event still goes to the broker, the failure is said once, and
// the end reports the lost results.
TEST_F(BrokerTest, AFailingStandardOutputDoesNotStopTheEvents)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    ASSERT_TRUE(
        cli.Start({"--port", board.PtyPath(), "--json", "poll", "--interval", "20", "--mqtt", Url(),
                   "--topic", "site", "--reader-id", "door5", "--spool", Spool("spool-door5")},
                  {}, StandardOutput::Full));
    const std::string events = "site/door5/event";
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, "site/door5/status"), "online") == 1;
    })) << cli.Errors();
    const char* const steps[] = {"place ul 04112233445566", "remove all",
                                 "place ntag215 04AABBCCDDEEFF"};
    std::size_t expected = 0;
    for (const char* step : steps) {
        ASSERT_TRUE(board.Command(step));
        ++expected;
        ASSERT_TRUE(WaitReading(
            subscriber, cli, [&](const auto& m) { return Payloads(m, events).size() == expected; }))
            << step << ": " << cli.Errors();
    }
    const std::vector<std::string> published = Payloads(subscriber.Messages(), events);
    EXPECT_NE(published[0].find("\"enter\""), std::string::npos) << published[0];
    EXPECT_NE(published[1].find("\"leave\""), std::string::npos) << published[1];
    EXPECT_NE(published[2].find("04AABBCCDDEEFF"), std::string::npos) << published[2];
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 4);
    const std::string errors = cli.Errors();
    const std::string said = "could not be written to standard output";
    const std::size_t first = errors.find(said);
    EXPECT_NE(first, std::string::npos) << errors;
    EXPECT_EQ(errors.find(said, first + 1), std::string::npos) << "said once: " << errors;
}

TEST_F(BrokerTest, EventsOfAKilledPollGoFirstAtItsNextStartWithTheirIds)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    const std::vector<std::string> poll = {"--port",      board.PtyPath(),
                                           "--json",      "poll",
                                           "--interval",  "20",
                                           "--hold",      "0",
                                           "--mqtt",      Url(),
                                           "--topic",     "site",
                                           "--reader-id", "door3",
                                           "--spool",     Spool("spool-door3")};
    const std::string events = "site/door3/event";
    broker.Stop();
    std::vector<std::string> printed;
    {
        CliProcess cli;
        ASSERT_TRUE(cli.Start(poll));
        ASSERT_TRUE(board.Command("place ul 04112233445566"));
        const auto line = cli.ReadLine(20000);
        ASSERT_TRUE(line) << cli.Errors();
        printed.push_back(*line);
        // Printed means stored: killed now, the event is on the disk.
        cli.Signal(SIGKILL);
        cli.Wait();
    }
    ASSERT_TRUE(broker.Restart());
    CliProcess cli;
    ASSERT_TRUE(cli.Start(poll));
    // The card still in the field enters again for the new poll.
    const auto line = cli.ReadLine(20000);
    ASSERT_TRUE(line) << cli.Errors();
    printed.push_back(*line);
    ASSERT_TRUE(WaitReading(subscriber, cli,
                            [&](const auto& m) { return Payloads(m, events).size() >= 2; }));
    EXPECT_EQ(Payloads(subscriber.Messages(), events), printed);
    EXPECT_EQ(Json(printed[0]).value(QStringLiteral("id")).toInt(), 1);
    EXPECT_EQ(Json(printed[1]).value(QStringLiteral("id")).toInt(), 2);
    EXPECT_EQ(Json(printed[1]).value(QStringLiteral("board")).toString().toStdString(),
              board.PtyPath());
    EXPECT_NE(cli.Errors().find("1 event from before waits in the spool"), std::string::npos)
        << cli.Errors();
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}

TEST_F(BrokerTest, ABoardThatGoesAwayIsNoBoardInTheStatusUntilItIsBack)
{
    QTemporaryDir links;
    ASSERT_TRUE(links.isValid());
    const std::string port = links.filePath(QStringLiteral("reader")).toStdString();
    ReaderSimProcess first;
    ASSERT_TRUE(first.Start());
    ASSERT_TRUE(QFile::link(QString::fromStdString(first.PtyPath()), QString::fromStdString(port)));
    CliProcess cli;
    ASSERT_TRUE(
        cli.Start({"--port", port, "poll", "--interval", "20", "--reconnect", "--mqtt", Url(),
                   "--topic", "site", "--reader-id", "door4", "--spool", Spool("spool-door4")}));
    const std::string status = "site/door4/status";
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, status), "online") == 1;
    })) << cli.Errors();
    first.Kill();
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, status), "no-board") == 1;
    })) << cli.Errors();
    ReaderSimProcess second;
    ASSERT_TRUE(second.Start());
    const std::string next = port + ".next";
    ASSERT_TRUE(
        QFile::link(QString::fromStdString(second.PtyPath()), QString::fromStdString(next)));
    ASSERT_EQ(std::rename(next.c_str(), port.c_str()), 0);
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, status), "online") == 2;
    })) << cli.Errors();
    const QJsonObject back = Json(Payloads(subscriber.Messages(), status).back());
    EXPECT_EQ(back.value(QStringLiteral("board")).toString().toStdString(), port);
    EXPECT_FALSE(back.value(QStringLiteral("since")).toString().isEmpty());
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}

// A board pulled early in a minute-long pause: the status says no-board
// long before the next pass would have found it gone.
TEST_F(BrokerTest, ABoardPulledDuringALongPauseIsNoBoardBeforeTheNextPass)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ul:04112233445566"}));
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "poll", "--interval", "60000", "--reconnect",
                           "--mqtt", Url(), "--topic", "site", "--reader-id", "door5", "--spool",
                           Spool("spool-door5")}));
    // The card's enter: the first pass is over, the pause has begun.
    ASSERT_TRUE(cli.ReadLine(20000)) << cli.Errors();
    const std::string status = "site/door5/status";
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Count(States(m, status), "online") == 1;
    })) << cli.Errors();
    board.Kill();
    EXPECT_TRUE(WaitReading(
        subscriber, cli, [&](const auto& m) { return Count(States(m, status), "no-board") == 1; },
        std::chrono::seconds(15)))
        << cli.Errors();
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}

// Home Assistant's MQTT tag scanner (its documentation, "MQTT Tag Scanner"):
// the discovery message carries the topic of the scans, a value_template
// and a device block with identifiers; a scan is one message per tag.
TEST_F(BrokerTest, HomeAssistantDiscoveryAndOneScanPerCardEntering)
{
    MqttSubscriber assistant;
    ASSERT_TRUE(assistant.Start(broker.Port(), "orvanta-test-assistant", "homeassistant/#"));
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    ASSERT_TRUE(cli.Start({"--port", board.PtyPath(), "--json", "poll", "--interval", "20",
                           "--hold", "0", "--mqtt", Url(), "--topic", "site", "--reader-id",
                           "door5", "--spool", Spool("spool-door5"), "--ha-discovery"}));
    const std::string config = "homeassistant/tag/door5/config";
    ASSERT_TRUE(WaitReading(assistant, cli, [&](const auto& m) {
        return !Payloads(m, config).empty();
    })) << cli.Errors();
    const QJsonObject discovery = Json(Payloads(assistant.Messages(), config).front());
    EXPECT_EQ(discovery.value(QStringLiteral("topic")).toString(), "site/door5/scan");
    EXPECT_EQ(discovery.value(QStringLiteral("value_template")).toString(), "{{ value_json.uid }}");
    const QJsonObject device = discovery.value(QStringLiteral("device")).toObject();
    ASSERT_TRUE(device.value(QStringLiteral("identifiers")).isArray());
    EXPECT_FALSE(device.value(QStringLiteral("identifiers")).toArray().isEmpty());
    EXPECT_FALSE(device.value(QStringLiteral("name")).toString().isEmpty());
    EXPECT_FALSE(device.value(QStringLiteral("model")).toString().isEmpty());

    for (const char* command : {"place ul 04112233445566", "remove all", "place 1k 1A2B3C4D"}) {
        ASSERT_TRUE(board.Command(command));
        ASSERT_TRUE(cli.ReadLine(20000)) << command << ": " << cli.Errors();
    }
    const std::string scans = "site/door5/scan";
    ASSERT_TRUE(WaitReading(subscriber, cli, [&](const auto& m) {
        return Payloads(m, "site/door5/event").size() == 3 && Payloads(m, scans).size() >= 2;
    })) << cli.Errors();
    std::vector<std::string> uids;
    for (const std::string& scan : Payloads(subscriber.Messages(), scans))
        uids.push_back(Json(scan).value(QStringLiteral("uid")).toString().toStdString());
    EXPECT_EQ(uids, (std::vector<std::string>{"04112233445566", "1A2B3C4D"}))
        << "entering only, never leaving";

    // Home Assistant's birth message asks for the discovery again.
    const std::string birth = "mosquitto_pub -h 127.0.0.1 -p " + std::to_string(broker.Port())
                              + " -t homeassistant/status -m online";
    ASSERT_EQ(std::system(birth.c_str()), 0);
    EXPECT_TRUE(WaitReading(assistant, cli, [&](const auto& m) {
        return Payloads(m, config).size() >= 2;
    })) << cli.Errors();
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0);
}

TEST_F(BrokerTest, AFullSpoolDropsTheOldestAndTheNextStatusCountsThem)
{
    MqttSettings settings;
    ASSERT_EQ(ParseMqttUrl(Url(), settings), "");
    ASSERT_EQ(SetMqttTopics("site", "bench", settings), "");
    settings.clientId = "orvanta-test-publisher";
    EventSpool spool;
    std::string why;
    ASSERT_EQ(spool.Open(Spool("spool-bench"), 2, why), SpoolOk) << why;
    MqttSession feed(settings, spool, {});
    feed.Start({});
    ASSERT_TRUE(subscriber.WaitFor(
        [&](const auto& m) { return !Payloads(m, settings.statusTopic).empty(); }));

    broker.Stop();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (feed.Connected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(feed.Connected());
    for (int i = 0; i < 5; ++i) {
        std::int64_t id = 0;
        ASSERT_EQ(feed.Append([](std::int64_t next) { return std::to_string(next); }, id), SpoolOk);
    }
    ASSERT_TRUE(broker.Restart());
    ASSERT_TRUE(subscriber.WaitFor(
        [&](const auto& m) { return Payloads(m, settings.eventTopic).size() >= 2; }));
    EXPECT_EQ(Payloads(subscriber.Messages(), settings.eventTopic),
              (std::vector<std::string>{"4", "5"}));
    ASSERT_TRUE(subscriber.WaitFor([&](const auto& m) {
        const auto statuses = Payloads(m, settings.statusTopic);
        return Json(statuses.back()).value(QStringLiteral("dropped")).toInt() == 3;
    }));
    EXPECT_EQ(feed.Stop(5000, "2026-01-01T00:00:00.000Z"), 0);
}

TEST(MqttSettings, UrlsTopicsAndTheSettingsFile)
{
    struct UrlCase {
        const char* url;
        const char* host; // nullptr: refused
        int port;
        bool tls;
    };
    const UrlCase urls[] = {
        {"mqtt://broker.example", "broker.example", 1883, false},
        {"mqtt://broker.example:1884/", "broker.example", 1884, false},
        {"mqtts://10.0.0.5", "10.0.0.5", 8883, true},
        {"mqtt://[::1]:1990", "::1", 1990, false},
        {"http://broker.example", nullptr, 0, false},
        {"mqtt://user:secret@broker.example", nullptr, 0, false},
        {"mqtt://broker.example:0", nullptr, 0, false},
        {"mqtt://broker.example:65536", nullptr, 0, false},
        {"mqtt://broker.example:0x75B", nullptr, 0, false},
        {"mqtt://broker.example/topic", nullptr, 0, false},
        {"mqtt://", nullptr, 0, false},
    };
    for (const UrlCase& c : urls) {
        MqttSettings settings;
        const std::string problem = ParseMqttUrl(c.url, settings);
        if (!c.host) {
            EXPECT_FALSE(problem.empty()) << c.url;
            continue;
        }
        EXPECT_EQ(problem, "") << c.url;
        EXPECT_EQ(settings.host, c.host) << c.url;
        EXPECT_EQ(settings.port, c.port) << c.url;
        EXPECT_EQ(settings.tls, c.tls) << c.url;
    }

    MqttSettings settings;
    EXPECT_EQ(SetMqttTopics("sites/north/", "usb-FTDI_FT232R_A10K1234-if00-port0", settings), "");
    EXPECT_EQ(settings.eventTopic, "sites/north/usb-FTDI_FT232R_A10K1234-if00-port0/event");
    EXPECT_EQ(settings.statusTopic, "sites/north/usb-FTDI_FT232R_A10K1234-if00-port0/status");
    for (const auto& [prefix, id] : std::vector<std::pair<std::string, std::string>>{
             {"site/+", "door"},
             {"site", "door/1"},
             {"site", "#"},
             {"", "door"},
             {"site", ""},
             {"$SYS", "door"},
             {"site", "door\x1b[2J"},
             {"site\n", "door"},
             {"site", "door\xE2\x80\xAE"
                      "1"}}) // U+202E, right-to-left override
        EXPECT_FALSE(SetMqttTopics(prefix, id, settings).empty()) << prefix << " " << id;

    EXPECT_EQ(ParseMqttConfig("# the door readers' account\nusername = door\npassword=s3 cret\n"
                              "cafile = /etc/ssl/site.pem\r\ninsecure = false\n",
                              settings),
              "");
    EXPECT_EQ(settings.username, "door");
    EXPECT_EQ(settings.password, "s3 cret");
    EXPECT_EQ(settings.cafile, "/etc/ssl/site.pem");
    const std::pair<std::string, std::string> bad[] = {
        {"username\n", "line 1"},
        {"colour = blue\n", "unknown key"},
        {"insecure = yes\n", "true or false"},
        {"certfile = a\n", "go together"},
        {"# login\npassword = se\x1b]0;cret\n", "line 2: the field 'password' holds a control"},
        {std::string("username = do\0or\n", 16), "line 1: the field 'username' holds a NUL"},
        {"\xEF\xBB\xBFusername = door\n", "byte-order mark"},
    };
    for (const auto& [text, problem] : bad) {
        MqttSettings other;
        EXPECT_NE(ParseMqttConfig(text, other).find(problem), std::string::npos) << text;
    }
}

TEST(MqttSettings, SettingsThatWouldGiveTheSecretsAwayAreRefused)
{
    struct Case {
        const char* url;
        const char* config;
        const char* refusal; // nullptr: accepted
    };
    const Case cases[] = {
        {"mqtt://broker.example", "cafile = /etc/ssl/ca.pem\n", "use mqtts://"},
        {"mqtt://broker.example", "username = a\npassword = b\n", "would go in clear"},
        {"mqtt://broker.example", "password = b\nallow-plaintext-password = true\n", nullptr},
        {"mqtt://127.0.0.1", "password = b\n", nullptr},
        {"mqtt://[::1]", "password = b\n", nullptr},
        {"mqtts://broker.example", "password = b\ninsecure = true\n", "insecure = true"},
        {"mqtts://broker.example", "password = b\ncafile = /etc/ssl/ca.pem\n", nullptr},
        {"mqtt://broker.example", "", nullptr},
    };
    for (const Case& test : cases) {
        MqttSettings settings;
        ASSERT_EQ(ParseMqttUrl(test.url, settings), "") << test.url;
        ASSERT_EQ(ParseMqttConfig(test.config, settings), "") << test.config;
        const std::string problem = CheckMqttSecurity(settings);
        if (!test.refusal)
            EXPECT_EQ(problem, "") << test.url << " " << test.config;
        else
            EXPECT_NE(problem.find(test.refusal), std::string::npos)
                << test.url << " " << test.config << ": " << problem;
    }
}

TEST(MqttSettings, ASettingsFileOthersCanReadIsRefusedBeforeAnythingIsSent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("door1.mqtt")).toStdString();
    std::ofstream(file) << "username = door1\npassword = secret\n";
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    const CliResult result =
        CliProcess::Run({"--port", "sim", "poll", "--mqtt", "mqtt://127.0.0.1:1", "--mqtt-config",
                         file, "--spool", dir.filePath(QStringLiteral("spool")).toStdString()});
    EXPECT_EQ(result.exitStatus, 5);
    EXPECT_NE(result.err.find("chmod 600"), std::string::npos) << result.err;
}

} // namespace
