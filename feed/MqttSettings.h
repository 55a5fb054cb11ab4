// Where poll --mqtt publishes: the broker from the URL, the topics from the
// prefix and the reader id, and the secrets from the --mqtt-config file
// (never from the command line, where every user's ps shows them).
//
//   URL      mqtt://HOST[:PORT] (1883) or mqtts://HOST[:PORT] (8883, TLS)
//   FILE     KEY = VALUE lines; '#' starts a comment line. Keys: username,
//            password, cafile, capath, certfile, keyfile (TLS),
//            allow-plaintext-password = true (a lab broker), and insecure
//            (refused when true: no host name check is no TLS at all).
#pragma once

#include <string>

struct MqttSettings {
    std::string host;
    int port = 1883;
    bool tls = false;
    std::string username, password;
    std::string cafile, capath, certfile, keyfile;
    bool insecure = false;
    bool allowPlaintextPassword = false;
    std::string eventTopic;      // PREFIX/<reader id>/event
    std::string statusTopic;     // PREFIX/<reader id>/status
    std::string scanTopic;       // PREFIX/<reader id>/scan: the cards entering only
    std::string commandTopic;    // PREFIX/<reader id>/cmd: a back end's requests
    std::string replyTopic;      // PREFIX/<reader id>/reply: their answers
    bool acceptCommands = false; // subscribe to commandTopic (--accept-commands)
    std::string readerId;
    // Home Assistant's discovery: its prefix ("homeassistant"), empty for none.
    std::string discoveryPrefix;
    std::string clientId;
};

// Empty on success, else what is wrong with the URL.
std::string ParseMqttUrl(const std::string& url, MqttSettings& settings);
// Empty on success, else the line that is wrong and why.
std::string ParseMqttConfig(const std::string& text, MqttSettings& settings);
// Empty when the settings keep their secrets, else why not and what to
// change: TLS files with an mqtt:// URL, a password in clear to a broker
// that is not on this machine, insecure = true.
std::string CheckMqttSecurity(const MqttSettings& settings);
// Empty on success, else why the prefix or the id cannot make a topic (the
// MQTT wildcards + and #, an empty level in the id, nothing at all).
std::string SetMqttTopics(const std::string& prefix, const std::string& readerId,
                          MqttSettings& settings);
// Empty on success, else why the prefix cannot be Home Assistant's.
std::string SetDiscoveryPrefix(const std::string& prefix, MqttSettings& settings);
// DISCOVERY/tag/<reader id>/config and DISCOVERY/status.
std::string DiscoveryTopic(const MqttSettings& settings);
std::string DiscoveryStatusTopic(const MqttSettings& settings);
