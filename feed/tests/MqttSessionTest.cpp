// The broker session against a real mosquitto started by the test on a free
// loopback port: a broker that comes only after the start, one that goes
// away and comes back, a refused login, a broker that never answers and a
// name that does not resolve; each failure said once, nothing lost.
#include "feed/MqttSession.h"
#include "feed/EventSpool.h"
#include "tests/support/MqttTestRig.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

std::vector<std::string> Payloads(const std::vector<ReceivedMessage>& messages,
                                  const std::string& topic)
{
    std::vector<std::string> payloads;
    for (const ReceivedMessage& m : messages)
        if (m.topic == topic)
            payloads.push_back(m.payload);
    return payloads;
}

// What the session said, kept for the test to look at.
class SaidLines {
public:
    MqttSession::Say Sink()
    {
        return [this](const std::string& line) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        };
    }
    // How many lines hold the words.
    int Count(const std::string& words)
    {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& line : lines_)
            count += line.find(words) != std::string::npos;
        return count;
    }
    // Waits generously until a line holds the words.
    bool WaitFor(const std::string& words, std::chrono::seconds timeout = 60s)
    {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (Count(words) > 0)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    std::string All()
    {
        std::lock_guard lock(mutex_);
        std::string all;
        for (const std::string& line : lines_)
            all += line + "\n";
        return all;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (MosquittoBroker::ProgramPath().empty())
            GTEST_SKIP() << "mosquitto is not installed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        std::string why;
        ASSERT_EQ(spool.Open(dir.filePath("spool").toStdString(), 100, why), SpoolOk) << why;
    }
    // A folder of its own for the broker's configuration and data.
    std::string BrokerFolder() const
    {
        const QString folder = dir.filePath("broker");
        QDir().mkpath(folder);
        return folder.toStdString();
    }
    MqttSettings Settings(const std::string& host, int port) const
    {
        MqttSettings settings;
        settings.host = host;
        settings.port = port;
        settings.eventTopic = "site/door1/event";
        settings.statusTopic = "site/door1/status";
        settings.clientId = "orvanta-test-session";
        return settings;
    }
    void Append(MqttSession& session, int count)
    {
        for (int i = 0; i < count; ++i) {
            std::int64_t id = 0;
            ASSERT_EQ(session.Append(
                          [](std::int64_t next) { return "event " + std::to_string(next); }, id),
                      SpoolOk);
        }
    }
    bool SpoolEmpties(MqttSession& session)
    {
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < until) {
            if (session.Waiting() == 0)
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    QTemporaryDir dir;
    EventSpool spool;
    SaidLines said;
};

TEST_F(Session, ABrokerThatComesLaterOrComesBackGetsEveryEventInOrder)
{
    const int port = MosquittoBroker::FreePort();
    ASSERT_NE(port, 0);
    MqttSession session(Settings("127.0.0.1", port), spool, said.Sink());
    session.Start({"online", "sim", "2026-12-30T14:00:00.000Z", "2.0"});
    Append(session, 3);
    ASSERT_TRUE(said.WaitFor("no connection to 127.0.0.1:" + std::to_string(port))) << said.All();
    // The first tries back off from 1 s; a few of them come in this time.
    std::this_thread::sleep_for(4s);
    EXPECT_EQ(said.Count("no connection"), 1) << "said once, not at every try: " << said.All();

    MosquittoBroker broker;
    ASSERT_TRUE(broker.StartOn(BrokerFolder(), port));
    MqttSubscriber subscriber;
    ASSERT_TRUE(subscriber.Start(port, "orvanta-test-subscriber", "site/#"));
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) {
        return Payloads(m, "site/door1/event").size() >= 3;
    })) << said.All();
    EXPECT_EQ(Payloads(subscriber.Messages(), "site/door1/event"),
              (std::vector<std::string>{"event 1", "event 2", "event 3"}));
    EXPECT_TRUE(said.WaitFor("connected to")) << said.All();
    // Acknowledged before the broker goes: QoS 1 sends again what was not.
    ASSERT_TRUE(SpoolEmpties(session));

    // Gone while connected: noticed, said, and the events of that time come
    // after the broker is back.
    const auto connectedBefore = said.Count("connected to");
    broker.Stop();
    ASSERT_TRUE(said.WaitFor("ended")) << said.All();
    Append(session, 2);
    ASSERT_TRUE(broker.Restart());
    ASSERT_TRUE(subscriber.WaitFor([](const auto& m) {
        const auto events = Payloads(m, "site/door1/event");
        return std::find(events.begin(), events.end(), "event 5") != events.end();
    })) << said.All();
    // The broker may hand the subscriber one it had not seen acknowledged
    // again after its restart: in order once repeats are dropped.
    std::vector<std::string> events;
    for (const std::string& event : Payloads(subscriber.Messages(), "site/door1/event"))
        if (std::find(events.begin(), events.end(), event) == events.end())
            events.push_back(event);
    EXPECT_EQ(events,
              (std::vector<std::string>{"event 1", "event 2", "event 3", "event 4", "event 5"}));
    EXPECT_TRUE(SpoolEmpties(session));
    EXPECT_GT(said.Count("connected to"), connectedBefore);
    EXPECT_EQ(said.Count("ended"), 1) << said.All();
}

TEST_F(Session, ARefusedLoginEndsTheSessionWithTheConnackCodeAndKeepsTheEvents)
{
    MosquittoBroker broker;
    const std::string passwords = dir.filePath("passwords").toStdString();
    // mosquitto_passwd -b writes the hashed entry for door1.
    const std::string make =
        "mosquitto_passwd -c -b '" + passwords + "' door1 right >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "mosquitto_passwd is not installed";
    broker.SetAccess("allow_anonymous false\npassword_file " + passwords + "\n");
    ASSERT_TRUE(broker.Start(BrokerFolder()));
    MqttSettings settings = Settings("127.0.0.1", broker.Port());
    settings.username = "door1";
    settings.password = "wrong";
    MqttSession session(settings, spool, said.Sink());
    session.Start({});
    Append(session, 1);
    ASSERT_TRUE(said.WaitFor("refused the connection")) << said.All();
    // MQTT 5.0, 3.2.2.2: mosquitto 2.0 answers a wrong password with reason
    // code 0x87 (135), Not authorized, said once: no retry.
    EXPECT_EQ(said.Count("Not authorized (CONNACK code 135)"), 1) << said.All();
    EXPECT_EQ(said.Count("refused"), 1) << said.All();
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!session.Refused() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(session.Refused());
    EXPECT_EQ(session.Stop(0, {}), 1) << "the event stays in the spool";
}

TEST_F(Session, ABrokerThatNeverAnswersAndANameThatDoesNotResolveAreSaid)
{
    // A socket that listens and never accepts: the kernel completes the
    // connection, nobody answers the CONNECT.
    const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(silent, 8), 0);
    ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length), 0);
    {
        MqttSession session(Settings("127.0.0.1", ntohs(address.sin_port)), spool, said.Sink());
        session.Start({});
        EXPECT_TRUE(said.WaitFor("accepted the connection but never answered it")) << said.All();
        EXPECT_FALSE(session.Connected());
    }
    ::close(silent);

    // RFC 2606: .invalid never resolves.
    MqttSession session(Settings("no-such-broker.invalid", 1883), spool, said.Sink());
    session.Start({});
    EXPECT_TRUE(said.WaitFor("no-such-broker.invalid:1883: the name does not resolve"))
        << said.All();
}

TEST(SessionStatus, TheStatusObjectHasEveryFieldABackEndReads)
{
    const std::string text =
        MqttSession::StatusJson({"no-board", "/dev/serial/by-id/usb-FTDI_x", "", "2.0"}, 7, 2);
    const QJsonObject status = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    EXPECT_EQ(status.value("state").toString(), "no-board");
    EXPECT_EQ(status.value("board").toString(), "/dev/serial/by-id/usb-FTDI_x");
    EXPECT_TRUE(status.value("since").isNull()) << text;
    EXPECT_EQ(status.value("spooled").toInt(), 7);
    EXPECT_EQ(status.value("dropped").toInt(), 2);
    EXPECT_EQ(status.value("version").toString(), "2.0");
}

} // namespace
