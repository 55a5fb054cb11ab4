// A Flipper NFC file of a Wi-Fi tag, restored to a simulated NTAG213 and
// read back with ndef read: the network's name and key must show, in words
// and in JSON. The file (dumps/tests/samples/flipper-ntag213-wifi.nfc) is
// composed in Flipper's documented NTAG/Ultralight layout around the Wi-Fi
// configuration record of nfcpy's published test data (tests/
// test_ndef_wifi.py, wifi_config_record), whose decoding nfcpy's test
// states: network-name HomeWLAN, network-key MyPreSharedKey,
// authentication WPA2-Personal, encryption AES, mac-address
// ff:ff:ff:ff:ff:ff.
#include "cli/tests/CliProcess.h"
#include "tests/support/ReaderSimProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

const std::string WifiSample = std::string(DUMP_SAMPLES) + "/flipper-ntag213-wifi.nfc";

TEST(CliWifiTagFile, TheNetworkNameAndKeyShowInWordsAndJson)
{
    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({"--card", "ntag213:04572B92C15E80"}));
    const auto cli = [&board](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--port", board.PtyPath()});
        return CliProcess::Run(arguments);
    };
    const CliResult restored = cli({"restore", WifiSample, "--yes"});
    ASSERT_EQ(restored.exitStatus, 0) << restored.err;

    const CliResult words = cli({"ndef", "read"});
    EXPECT_EQ(words.exitStatus, 0) << words.err;
    for (const char* line :
         {"SSID: HomeWLAN", "Network key: MyPreSharedKey", "Authentication: WPA2-Personal",
          "Encryption: AES", "MAC address: FF FF FF FF FF FF"})
        EXPECT_NE(words.out.find(line), std::string::npos) << line << "\n" << words.out;

    const CliResult json = cli({"--json", "ndef", "read"});
    EXPECT_EQ(json.exitStatus, 0) << json.err;
    const QJsonObject object =
        QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    const QJsonArray records = object["records"].toArray();
    ASSERT_EQ(records.size(), 1) << json.out;
    const QJsonObject record = records[0].toObject();
    EXPECT_EQ(record["type"].toString(), "application/vnd.wfa.wsc");
    QJsonObject fields;
    for (const QJsonValue& field : record["fields"].toArray())
        fields[field.toObject()["name"].toString()] = field.toObject()["value"];
    EXPECT_EQ(fields["SSID"].toString(), "HomeWLAN") << json.out;
    EXPECT_EQ(fields["Network key"].toString(), "MyPreSharedKey") << json.out;
    EXPECT_EQ(fields["Authentication"].toString(), "WPA2-Personal") << json.out;
    EXPECT_EQ(fields["Encryption"].toString(), "AES") << json.out;
    EXPECT_TRUE(object["problems"].toArray().isEmpty()) << json.out;
    EXPECT_EQ(board.Stop(), 0);
}

} // namespace
