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
#include <atomic>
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

// MQTT 5.0, 3.4.2.1: a PUBACK reason code of 0x80 or above says the
// broker did not take the message; mosquitto 2.0 answers a publish its ACL
// denies with 0x87, Not authorized.
TEST_F(Session, AnEventTheBrokerRefusesStaysInTheSpoolAndIsSaidOnce)
{
    const std::string passwords = dir.filePath("passwords").toStdString();
    const std::string make =
        "mosquitto_passwd -c -b '" + passwords + "' door1 right >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "mosquitto_passwd is not installed";
    // Lines before the first "user" are the anonymous observer's.
    const std::string acl = dir.filePath("acl").toStdString();
    const auto allow = [&](const std::string& door1Writes) {
        std::ofstream(acl) << "topic read site/#\n\nuser door1\n" << door1Writes;
    };
    allow("topic write site/door1/status\n");
    MosquittoBroker broker;
    broker.SetAccess("allow_anonymous true\npassword_file " + passwords + "\nacl_file " + acl
                     + "\n");
    ASSERT_TRUE(broker.Start(BrokerFolder()));
    MqttSubscriber subscriber;
    ASSERT_TRUE(subscriber.Start(broker.Port(), "orvanta-test-subscriber", "site/#"));
    MqttSettings settings = Settings("127.0.0.1", broker.Port());
    settings.username = "door1";
    settings.password = "right";
    SaidLines traced;
    MqttSession session(settings, spool, said.Sink(), traced.Sink());
    session.Start({});
    Append(session, 2);
    ASSERT_TRUE(said.WaitFor("refused event 1")) << said.All();
    EXPECT_EQ(said.Count("Not authorized (reason code 135)"), 1) << said.All();
    // Offered again on the same connection, refused each time, said once.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (traced.Count("-> event 1,") < 4 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_GE(traced.Count("-> event 1,"), 4) << traced.All();
    EXPECT_EQ(traced.Count("connecting to"), 1) << traced.All();
    EXPECT_EQ(said.Count("refused"), 1) << said.All();
    EXPECT_EQ(session.Waiting(), 2) << "neither event counted as delivered";
    EXPECT_TRUE(Payloads(subscriber.Messages(), "site/door1/event").empty());
    // The reader never looked gone: no last will on its status.
    for (const std::string& status : Payloads(subscriber.Messages(), "site/door1/status"))
        EXPECT_EQ(status.find("offline"), std::string::npos) << status;

    // The broker's ACL mended: both taken, in order, and that is said. (The
    // restarted broker acknowledges them before the observer is back, so
    // the acknowledgements are what shows it.)
    allow("topic write site/door1/#\n");
    ASSERT_TRUE(broker.Restart());
    ASSERT_TRUE(SpoolEmpties(session)) << said.All();
    const std::string trace = traced.All();
    const std::size_t first = trace.find("<- event acknowledged, id 1\n");
    ASSERT_NE(first, std::string::npos) << trace;
    EXPECT_NE(trace.find("<- event acknowledged, id 2\n", first), std::string::npos) << trace;
    EXPECT_EQ(said.Count("takes the events again, from event 1 on"), 1) << said.All();
    session.Stop(0, {});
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

// Resident memory of this process in MB.
double ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// MQTT's variable byte integer (MQTT 5.0, 1.5.5).
std::string RemainingLength(std::size_t length)
{
    std::string bytes;
    do {
        auto digit = static_cast<unsigned char>(length % 128);
        length /= 128;
        if (length > 0)
            digit |= 0x80;
        bytes += static_cast<char>(digit);
    } while (length > 0);
    return bytes;
}

bool WriteAll(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A broker that accepts the CONNECT (MQTT 5.0, 3.2: CONNACK 20 03 00 00 00)
// and then sends nothing but QoS 0 PUBLISH packets (3.3) on a topic nobody
// subscribed to, as fast as the connection takes them, for seconds.
TEST(SessionFlood, MessagesNobodyAskedForCostNoMemory)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EventSpool spool;
    std::string why;
    ASSERT_EQ(spool.Open(dir.filePath("spool").toStdString(), 100, why), SpoolOk) << why;
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    std::atomic<bool> stop{false};
    std::atomic<long long> flooded{0};
    std::thread broker([&] {
        const int peer = ::accept(listener, nullptr, nullptr);
        if (peer < 0)
            return;
        char connect[4096];
        if (::recv(peer, connect, sizeof connect, 0) <= 0 // the CONNECT, in one read on loopback
            || !WriteAll(peer, std::string("\x20\x03\x00\x00\x00", 5))) {
            ::close(peer);
            return;
        }
        const std::string topic = "elsewhere/flood";
        const std::string payload(60000, 'x');
        const std::string body = std::string(1, '\0') + static_cast<char>(topic.size()) + topic
                                 + std::string(1, '\0') + payload; // no properties
        const std::string packet = "\x30" + RemainingLength(body.size()) + body;
        while (!stop && WriteAll(peer, packet))
            flooded += static_cast<long long>(packet.size());
        ::close(peer);
    });

    MqttSettings settings;
    settings.host = "127.0.0.1";
    settings.port = ntohs(address.sin_port);
    settings.eventTopic = "site/door1/event";
    settings.statusTopic = "site/door1/status";
    settings.clientId = "orvanta-test-flood";
    SaidLines said;
    MqttSession session(settings, spool, said.Sink());
    session.Start({});
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (!session.Connected() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(session.Connected()) << said.All();
    std::this_thread::sleep_for(500ms);
    const double startMb = ResidentMb();
    // Not a wait for a condition: the flood's length, long enough to pile up
    // hundreds of MB were the messages kept.
    std::this_thread::sleep_for(2s);
    const double endMb = ResidentMb();
    stop = true;
    EXPECT_TRUE(session.Connected()) << said.All();
    session.Stop(0, {});
    broker.join();
    ::close(listener);
    std::printf("[ flood ] %.1f MB sent, resident %.1f -> %.1f MB\n",
                static_cast<double>(flooded.load()) / 1e6, startMb, endMb);
    EXPECT_GT(flooded.load(), 50LL * 1000 * 1000) << "the flood was not a flood";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in its quarantine (256 MB by
    // default) before it reuses it, so the resident size grows with what
    // was received and freed; kept messages would cost at least all of it.
    EXPECT_LT(endMb - startMb, static_cast<double>(flooded.load()) / 1e6 / 2);
#else
    EXPECT_LT(endMb - startMb, 20.0);
#endif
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
