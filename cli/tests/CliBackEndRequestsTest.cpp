// poll --mqtt --accept-commands against a real mosquitto broker started on a
// free loopback port and orvanta-reader-sim on a pseudo-terminal: a back
// end's requests on PREFIX/<id>/cmd change the reader's card list and
// display texts, each answered on PREFIX/<id>/reply; what the board holds
// afterwards is read back from its EEPROM image.
#include "cli/tests/CliProcess.h"
#include "tests/support/MqttTestRig.h"
#include "tests/support/ReaderSimProcess.h"
#include "tests/support/UidSlots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>

namespace {

// The EEPROM layout of the reader board beside its UID slots (UidSlots.h):
// the first display text (card polling, line 1) from 344 and its second line
// from 360, 16 bytes each.
constexpr std::size_t PollingLine1At = 344;
constexpr std::size_t PollingLine2At = 360;
constexpr std::size_t LineBytes = 16;

QJsonObject Json(const std::string& payload)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(payload)).object();
}

std::vector<std::string> Strings(const QJsonValue& value)
{
    std::vector<std::string> texts;
    for (const QJsonValue& entry : value.toArray())
        texts.push_back(entry.toString().toStdString());
    return texts;
}

class BackEndRequests : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (MosquittoBroker::ProgramPath().empty())
            GTEST_SKIP() << "mosquitto is not installed (scripts/setup installs it)";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(broker.Start(dir.path().toStdString()));
        ASSERT_TRUE(subscriber.Start(broker.Port(), "orvanta-test-backend", "site/#"));
        ASSERT_TRUE(board.Start());
    }

    // Publishes a request on the reader's command topic with QoS 1.
    void Publish(const std::string& payload, bool retained = false)
    {
        const std::string command = "mosquitto_pub -h 127.0.0.1 -p " + std::to_string(broker.Port())
                                    + " -q 1 -t site/door1/cmd" + (retained ? " -r" : "") + " -m '"
                                    + payload + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << payload;
    }

    // The replies so far, by their order of arrival.
    std::vector<QJsonObject> Replies()
    {
        std::vector<QJsonObject> replies;
        for (const ReceivedMessage& m : subscriber.Messages())
            if (m.topic == "site/door1/reply")
                replies.push_back(Json(m.payload));
        return replies;
    }

    // Waits for the reply with the id, reading poll's standard error the
    // while; an empty object when none came.
    QJsonObject ReplyTo(const std::string& id,
                        std::chrono::seconds bound = std::chrono::seconds(60))
    {
        const auto until = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < until) {
            for (const QJsonObject& reply : Replies())
                if (reply.value(QStringLiteral("id")).toString().toStdString() == id)
                    return reply;
            subscriber.WaitFor([](const auto&) { return false; }, 50);
            cli.Errors();
        }
        return {};
    }

    // Waits until count replies have come.
    bool RepliesReach(std::size_t count)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (Replies().size() < count && std::chrono::steady_clock::now() < until) {
            subscriber.WaitFor([](const auto&) { return false; }, 50);
            cli.Errors();
        }
        return Replies().size() >= count;
    }

    QJsonObject Request(const std::string& id, const std::string& payload,
                        std::chrono::seconds bound = std::chrono::seconds(60))
    {
        Publish(payload);
        return ReplyTo(id, bound);
    }

    void StartPoll(const std::string& interval = "20", const std::string& hold = "1000")
    {
        ASSERT_TRUE(
            cli.Start({"--port", board.PtyPath(), "poll", "--interval", interval, "--hold", hold,
                       "--mqtt", "mqtt://127.0.0.1:" + std::to_string(broker.Port()), "--topic",
                       "site", "--reader-id", "door1", "--spool",
                       dir.filePath(QStringLiteral("spool")).toStdString(), "--accept-commands"}));
        // The subscription to the command topic goes before the first
        // status on the same connection: once that is here, requests are heard.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        bool online = false;
        while (!online && std::chrono::steady_clock::now() < until) {
            online = subscriber.WaitFor(
                [](const auto& messages) {
                    for (const ReceivedMessage& m : messages)
                        if (m.topic == "site/door1/status"
                            && Json(m.payload).value(QStringLiteral("state")) == "online")
                            return true;
                    return false;
                },
                50);
            cli.Errors();
        }
        ASSERT_TRUE(online) << cli.Errors();
    }

    // The board's EEPROM image, read with orvanta-cli once poll has ended.
    std::string Eeprom()
    {
        const std::string file = dir.filePath(QStringLiteral("eeprom.bin")).toStdString();
        const CliResult saved =
            CliProcess::Run({"--port", board.PtyPath(), "eeprom", "backup", file});
        EXPECT_EQ(saved.exitStatus, 0) << saved.err;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    void EndPoll()
    {
        cli.Signal(SIGTERM);
        EXPECT_EQ(cli.Wait(), 0) << cli.Errors();
    }

    QTemporaryDir dir;
    MosquittoBroker broker;
    MqttSubscriber subscriber;
    ReaderSimProcess board;
    CliProcess cli;
};

TEST_F(BackEndRequests, ASevenByteUidIsListedInItsCascadeFormAndTheListFollowsEveryChange)
{
    StartPoll();
    const QJsonObject before = Request("r0", R"({"id":"r0","op":"uids.list"})");
    ASSERT_TRUE(before.value(QStringLiteral("ok")).toBool()) << cli.Errors();
    std::vector<std::string> list = Strings(before.value(QStringLiteral("uids")));
    ASSERT_LT(list.size(), static_cast<std::size_t>(uidslots::SlotCount))
        << "the simulated board's list has room";

    const QJsonObject added =
        Request("r1", R"({"id":"r1","op":"uids.add","uid":"04A1B2C3D4E5F6"})");
    EXPECT_TRUE(added.value(QStringLiteral("ok")).toBool())
        << added.value("error").toString().toStdString();
    EXPECT_FALSE(added.contains(QStringLiteral("error")));
    list.push_back("04A1B2C3D4E5F6");
    EXPECT_EQ(Strings(added.value(QStringLiteral("uids"))), list);

    const QJsonObject synced =
        Request("r2", R"({"id":"r2","op":"uids.sync","uids":["1A2B3C4D","04112233445566"]})");
    EXPECT_TRUE(synced.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(Strings(synced.value(QStringLiteral("uids"))),
              (std::vector<std::string>{"1A2B3C4D", "04112233445566"}));

    const QJsonObject removed = Request("r3", R"({"id":"r3","op":"uids.remove","uid":"1A2B3C4D"})");
    EXPECT_TRUE(removed.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(Strings(removed.value(QStringLiteral("uids"))),
              (std::vector<std::string>{"04112233445566"}));

    const QJsonObject notThere =
        Request("r4", R"({"id":"r4","op":"uids.remove","uid":"1A2B3C4D"})");
    EXPECT_FALSE(notThere.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(Strings(notThere.value(QStringLiteral("uids"))),
              (std::vector<std::string>{"04112233445566"}));

    const QJsonObject again =
        Request("r5", R"({"id":"r5","op":"uids.add","uid":"04A1B2C3D4E5F6"})");
    EXPECT_TRUE(again.value(QStringLiteral("ok")).toBool());
    EXPECT_EQ(Strings(again.value(QStringLiteral("uids"))),
              (std::vector<std::string>{"04A1B2C3D4E5F6", "04112233445566"}))
        << "the first free slot";
    // Polling goes on after the requests: a card placed now is an event.
    ASSERT_TRUE(board.Command("place 1k 0A0B0C0D"));
    const std::optional<std::string> event = cli.ReadLine(20000);
    ASSERT_TRUE(event) << cli.Errors();
    EXPECT_NE(event->find("0A0B0C0D"), std::string::npos) << *event;
    EndPoll();

    // ISO/IEC 14443-3: a double-size UID's first cascade level begins with
    // the cascade tag 0x88. Slot 1 holds the UID added again, slot 2 the
    // synced one, each as 88 and its seven bytes.
    const std::string image = Eeprom();
    ASSERT_EQ(image.size(), 512u);
    EXPECT_EQ(image.substr(uidslots::SlotAddress(1), uidslots::SlotSize),
              "\x88\x04\xA1\xB2\xC3\xD4\xE5\xF6");
    EXPECT_EQ(image.substr(uidslots::SlotAddress(2), uidslots::SlotSize),
              "\x88\x04\x11\x22\x33\x44\x55\x66");
}

// Each pass reports what changed in the field; with no hold time a card
// taken away is a leave in the first pass after it. A card lies on the
// board from the start, so the first pass's enter says polling has begun.
TEST_F(BackEndRequests, ARequestIsAnsweredDuringALongPauseWhichKeepsItsEnd)
{
    ASSERT_TRUE(board.Command("place 1k 0A0B0C0D"));
    StartPoll("60000", "0");
    const std::optional<std::string> entered = cli.ReadLine(20000);
    ASSERT_TRUE(entered) << cli.Errors();
    ASSERT_NE(entered->find("enter 0A0B0C0D"), std::string::npos) << *entered;
    ASSERT_TRUE(board.Command("remove all"));
    // The pause after that pass lasts a minute: each request is answered
    // long before it ends...
    for (const char* id : {"p1", "p2", "p3"}) {
        const QJsonObject answer =
            Request(id, std::string(R"({"op":"uids.list","id":")") + id + R"("})",
                    std::chrono::seconds(15));
        EXPECT_TRUE(answer.value(QStringLiteral("ok")).toBool()) << id << ": " << cli.Errors();
    }
    // ...and none of them brought the next pass forward: it would report
    // the card's leave.
    const std::optional<std::string> early = cli.ReadLine(2000);
    EXPECT_FALSE(early) << "a pass after the requests: " << *early;
    EndPoll();
}

TEST_F(BackEndRequests, RequestsOneAfterAnotherDoNotHoldUpThePasses)
{
    ASSERT_TRUE(board.Command("place 1k 0A0B0C0D"));
    StartPoll("3000", "0");
    const std::optional<std::string> entered = cli.ReadLine(20000);
    ASSERT_TRUE(entered) << cli.Errors();
    ASSERT_TRUE(board.Command("remove all"));
    // Requests far closer together than the interval, until the next pass
    // reports the leave: a pause that began again after each would never end.
    std::optional<std::string> left;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int n = 0; !left && std::chrono::steady_clock::now() < until; ++n) {
        std::string id = "q";
        id += std::to_string(n);
        const QJsonObject answer =
            Request(id, std::string(R"({"op":"uids.list","id":")") + id + R"("})");
        ASSERT_TRUE(answer.value(QStringLiteral("ok")).toBool()) << id << ": " << cli.Errors();
        left = cli.ReadLine(100);
    }
    ASSERT_TRUE(left) << "no pass for 30 s while requests came; " << cli.Errors();
    EXPECT_NE(left->find("leave 0A0B0C0D"), std::string::npos) << *left;
    EndPoll();
}

TEST_F(BackEndRequests, RetainedAndBadRequestsChangeNothing)
{
    const std::string line1 = Eeprom().substr(PollingLine1At, LineBytes);
    // Waiting on the broker from before the poller came: never carried out.
    Publish(R"({"id":"stale","op":"uids.add","uid":"0A0B0C0D"})", true);
    StartPoll();
    const QJsonObject before = Request("first", R"({"id":"first","op":"uids.list"})");
    ASSERT_TRUE(before.value(QStringLiteral("ok")).toBool()) << cli.Errors();
    const std::vector<std::string> list = Strings(before.value(QStringLiteral("uids")));

    struct Bad {
        const char* payload;
        const char* id;   // the id the answer carries
        const char* said; // a piece of the error
    };
    const Bad bad[] = {
        {R"({"op":"uids.add","uid":"0A0B0C0D"})", "", "id"},
        {R"({"id":"","op":"uids.add","uid":"0A0B0C0D"})", "", "id"},
        {R"({"id":7,"op":"uids.add","uid":"0A0B0C0D"})", "", "id"},
        {R"(not json)", "", "JSON"},
        {R"({"id":"b1","op":"uids.format"})", "b1", "unknown op"},
        {R"({"id":"b2","uid":"0A0B0C0D"})", "b2", "unknown op"},
        {R"({"id":"b3","op":"uids.add","uid":"0A0B0C0D0E0F101112"})", "b3", "1 to 8 bytes"},
        {R"({"id":"b4","op":"uids.add","uid":"0A0B0C0"})", "b4", "1 to 8 bytes"},
        {R"({"id":"b5","op":"uids.add","uid":"0A:0B:0C:0D"})", "b5", "1 to 8 bytes"},
        {R"({"id":"b6","op":"uids.add","uid":""})", "b6", "1 to 8 bytes"},
        {R"({"id":"b7","op":"uids.add","uid":168496141})", "b7", "1 to 8 bytes"},
        {R"({"id":"b8","op":"uids.add","uid":"FF0B0C0D"})", "b8", "FF"},
        {R"({"id":"b9","op":"uids.remove","uid":"zz"})", "b9", "1 to 8 bytes"},
        {R"({"id":"b10","op":"uids.sync","uids":["0A0B0C0D","zz"]})", "b10", "1 to 8 bytes"},
        {R"({"id":"b11","op":"uids.sync","uids":["0A0B0C0D","0a0b0c0d"]})", "b11", "twice"},
        {R"({"id":"b12","op":"uids.sync","uids":["01","02","03","04","05","06","07","08","09","0A","0B"]})",
         "b12", "at most 10"},
        {R"({"id":"b13","op":"uids.sync","uids":"0A0B0C0D"})", "b13", "at most 10"},
        {R"({"id":"b14","op":"lcd.set","line":7,"text":"Door"})", "b14", "1 to 6"},
        {R"({"id":"b15","op":"lcd.set","line":1.5,"text":"Door"})", "b15", "1 to 6"},
        {R"({"id":"b16","op":"lcd.set","line":1,"text":"Seventeen letters"})", "b16", "1 to 16"},
        {R"({"id":"b17","op":"lcd.set","line":1,"text":""})", "b17", "1 to 16"},
        {R"({"id":"b18","op":"lcd.default","line":0})", "b18", "1 to 6"},
    };
    // A request without an id is answered with an empty one: the answers
    // come in the order the requests went, so each is the next to arrive.
    for (const Bad& request : bad) {
        const std::size_t seen = Replies().size();
        Publish(request.payload);
        ASSERT_TRUE(RepliesReach(seen + 1)) << request.payload << ": " << cli.Errors();
        const QJsonObject answer = Replies()[seen];
        EXPECT_FALSE(answer.value(QStringLiteral("ok")).toBool(true)) << request.payload;
        EXPECT_EQ(answer.value(QStringLiteral("id")).toString().toStdString(), request.id)
            << request.payload;
        const std::string error = answer.value(QStringLiteral("error")).toString().toStdString();
        EXPECT_NE(error.find(request.said), std::string::npos)
            << request.payload << " -> " << error;
        EXPECT_FALSE(answer.contains(QStringLiteral("uids"))) << request.payload;
    }

    // Longer than any request: kept by the poller only in part, refused whole.
    const std::size_t seen = Replies().size();
    Publish(R"({"id":"big","op":"uids.list","pad":")" + std::string(10000, 'x') + R"("})");
    ASSERT_TRUE(RepliesReach(seen + 1)) << cli.Errors();
    const QJsonObject tooLong = Replies()[seen];
    EXPECT_FALSE(tooLong.value(QStringLiteral("ok")).toBool(true));
    EXPECT_NE(tooLong.value(QStringLiteral("error")).toString().toStdString().find("4096 bytes"),
              std::string::npos);

    // The display shows no umlaut capital (HD44780U character ROM A00, table
    // 4): refused, the line keeps what it held; the text it can show is stored.
    const QJsonObject umlaut =
        Request("d1", R"({"id":"d1","op":"lcd.set","line":1,"text":"TÜR 1"})");
    EXPECT_FALSE(umlaut.value(QStringLiteral("ok")).toBool(true));
    EXPECT_FALSE(umlaut.value(QStringLiteral("error")).toString().isEmpty());
    const QJsonObject shown =
        Request("d2", R"({"id":"d2","op":"lcd.set","line":2,"text":"Door 1"})");
    EXPECT_TRUE(shown.value(QStringLiteral("ok")).toBool());

    const QJsonObject after = Request("last", R"({"id":"last","op":"uids.list"})");
    EXPECT_EQ(Strings(after.value(QStringLiteral("uids"))), list) << "nothing changed";
    for (const QJsonObject& reply : Replies())
        EXPECT_NE(reply.value(QStringLiteral("id")).toString(), "stale") << "a retained request";
    EndPoll();

    const std::string image = Eeprom();
    ASSERT_EQ(image.size(), 512u);
    EXPECT_EQ(image.substr(PollingLine1At, LineBytes), line1);
    // ASCII codes for the ROM's 0x20-0x7D, padded with spaces (0x20).
    EXPECT_EQ(image.substr(PollingLine2At, LineBytes), "Door 1          ");
    for (int slot = 1; slot <= uidslots::SlotCount; ++slot)
        EXPECT_NE(image.substr(uidslots::SlotAddress(slot), 4), "\x0A\x0B\x0C\x0D");
}

// The README's ACL block, as a site copies it into mosquitto's acl_file:
// the indented lines from "# the back end" to the next paragraph.
std::string ReadmeAcl()
{
    std::ifstream in(ORVANTA_SOURCE_DIR "/README.md");
    std::string line, acl;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line.rfind("    # the back end", 0) == 0)
            inside = true;
        if (!inside)
            continue;
        if (!line.empty() && line.rfind("    ", 0) != 0)
            break;
        acl += (line.empty() ? line : line.substr(4)) + "\n";
    }
    return acl;
}

bool Shell(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

TEST(BackEndAcl, TheReadmesAclLetsOnlyTheBackEndWriteAReadersCommands)
{
    if (MosquittoBroker::ProgramPath().empty())
        GTEST_SKIP() << "mosquitto is not installed (scripts/setup installs it)";
    const std::string acl = ReadmeAcl();
    ASSERT_NE(acl.find("topic write orvanta/+/cmd"), std::string::npos) << acl;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::string passwords = folder + "/passwords";
    ASSERT_TRUE(Shell("mosquitto_passwd -c -b " + passwords + " backend backend-secret"));
    ASSERT_TRUE(Shell("mosquitto_passwd -b " + passwords + " door1 door1-secret"));
    ASSERT_TRUE(Shell("mosquitto_passwd -b " + passwords + " door2 door2-secret"));
    // The test's own observer is anonymous and may only read.
    std::ofstream(folder + "/acl") << "topic read orvanta/#\n\n" << acl;
    MosquittoBroker broker;
    broker.SetAccess("allow_anonymous true\npassword_file " + passwords + "\nacl_file " + folder
                     + "/acl\n");
    ASSERT_TRUE(broker.Start(folder));
    MqttSubscriber observer;
    ASSERT_TRUE(observer.Start(broker.Port(), "orvanta-test-observer", "orvanta/#"));
    const std::string login = folder + "/door1.mqtt";
    std::ofstream(login) << "username = door1\npassword = door1-secret\n";
    ASSERT_EQ(::chmod(login.c_str(), 0600), 0);

    ReaderSimProcess board;
    ASSERT_TRUE(board.Start());
    CliProcess cli;
    const std::string url = "mqtt://127.0.0.1:" + std::to_string(broker.Port());
    ASSERT_TRUE(
        cli.Start({"--port", board.PtyPath(), "poll", "--mqtt", url, "--reader-id", "door1",
                   "--mqtt-config", login, "--spool", folder + "/spool", "--accept-commands"}));
    const auto heard = [&](const std::string& topic, const std::string& piece) {
        return [topic, piece](const std::vector<ReceivedMessage>& messages) {
            for (const ReceivedMessage& m : messages)
                if (m.topic == topic && m.payload.find(piece) != std::string::npos)
                    return true;
            return false;
        };
    };
    // The reader writes its own status...
    ASSERT_TRUE(observer.WaitFor(heard("orvanta/door1/status", "\"online\""))) << cli.Errors();

    const auto publish = [&](const char* user, const std::string& topic,
                             const std::string& payload) {
        std::ostringstream command;
        command << "mosquitto_pub -h 127.0.0.1 -p " << broker.Port() << " -q 1 -u " << user
                << " -P " << user << "-secret -t " << topic << " -m '" << payload << "'";
        // A publish the ACL denies is dropped by the broker without a word
        // to an MQTT 3.1.1 client: what arrives is the check.
        [[maybe_unused]] const bool sent = Shell(command.str());
    };
    // ...another reader cannot give it requests, nor write its events;
    // the back end's request is answered on its reply topic.
    publish("door2", "orvanta/door1/cmd", R"({"id":"intruder","op":"uids.list"})");
    publish("door2", "orvanta/door1/event", "forged");
    publish("backend", "orvanta/door1/cmd", R"({"id":"ok1","op":"uids.list"})");
    publish("door2", "orvanta/door2/event", "genuine");
    EXPECT_TRUE(observer.WaitFor(heard("orvanta/door1/reply", "\"ok1\""))) << cli.Errors();
    EXPECT_TRUE(observer.WaitFor(heard("orvanta/door2/event", "genuine")));
    // The denied publishes went before the allowed ones, on the same broker.
    EXPECT_FALSE(heard("orvanta/door1/reply", "intruder")(observer.Messages()));
    EXPECT_FALSE(heard("orvanta/door1/event", "forged")(observer.Messages()));
    cli.Signal(SIGTERM);
    EXPECT_EQ(cli.Wait(), 0) << cli.Errors();
}

} // namespace
