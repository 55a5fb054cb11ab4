#include "feed/MqttSettings.h"

#include <map>

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// A port in decimal digits only, 1 to 65535.
int ParsePort(const std::string& text)
{
    if (text.empty() || text.size() > 5)
        return 0;
    int port = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return 0;
        port = port * 10 + (digit - '0');
    }
    return port <= 65535 ? port : 0;
}

} // namespace

std::string ParseMqttUrl(const std::string& url, MqttSettings& settings)
{
    std::string rest;
    if (url.rfind("mqtt://", 0) == 0) {
        rest = url.substr(7);
        settings.tls = false;
        settings.port = 1883;
    } else if (url.rfind("mqtts://", 0) == 0) {
        rest = url.substr(8);
        settings.tls = true;
        settings.port = 8883;
    } else {
        return "the broker's URL starts with mqtt:// or mqtts://";
    }
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    if (rest.find('@') != std::string::npos)
        return "the URL names no user or password: put them in the --mqtt-config file";
    if (rest.find('/') != std::string::npos)
        return "the URL holds the broker's host and port only; --topic gives the prefix";
    std::string host = rest;
    if (!rest.empty() && rest[0] == '[') { // [IPv6]:port
        const std::size_t close = rest.find(']');
        if (close == std::string::npos)
            return "an IPv6 address in the URL needs its closing ]";
        host = rest.substr(1, close - 1);
        rest = rest.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            return "the URL goes on after the host";
    } else if (const std::size_t colon = rest.rfind(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        rest = rest.substr(colon);
    } else {
        rest.clear();
    }
    if (!rest.empty()) {
        const int port = ParsePort(rest.substr(1));
        if (port == 0)
            return "the port in the URL must be 1 to 65535, in decimal digits";
        settings.port = port;
    }
    if (host.empty())
        return "the URL names no host";
    settings.host = host;
    return {};
}

std::string ParseMqttConfig(const std::string& text, MqttSettings& settings)
{
    const std::map<std::string, std::string MqttSettings::*> keys = {
        {"username", &MqttSettings::username}, {"password", &MqttSettings::password},
        {"cafile", &MqttSettings::cafile},     {"capath", &MqttSettings::capath},
        {"certfile", &MqttSettings::certfile}, {"keyfile", &MqttSettings::keyfile},
    };
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t eq = line.find('=');
        const std::string where = "line " + std::to_string(number) + ": ";
        if (eq == std::string::npos)
            return where + "not KEY = VALUE";
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "insecure") {
            if (value != "true" && value != "false")
                return where + "insecure is true or false";
            settings.insecure = value == "true";
            continue;
        }
        const auto it = keys.find(key);
        if (it == keys.end())
            return where + "unknown key '" + key + "'";
        settings.*(it->second) = value;
    }
    if ((settings.certfile.empty()) != (settings.keyfile.empty()))
        return "certfile and keyfile go together";
    return {};
}

std::string SetMqttTopics(const std::string& prefix, const std::string& readerId,
                          MqttSettings& settings)
{
    const auto wildcard = [](const std::string& s) {
        return s.find_first_of("+#") != std::string::npos;
    };
    if (prefix.empty() || wildcard(prefix))
        return "the topic prefix must not be empty or hold + or #";
    if (readerId.empty() || wildcard(readerId) || readerId.find('/') != std::string::npos)
        return "the reader id must not be empty or hold /, + or #";
    std::string base = prefix;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    base += "/" + readerId;
    settings.eventTopic = base + "/event";
    settings.statusTopic = base + "/status";
    settings.scanTopic = base + "/scan";
    settings.readerId = readerId;
    return {};
}

std::string SetDiscoveryPrefix(const std::string& prefix, MqttSettings& settings)
{
    std::string base = prefix;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty() || base.find_first_of("+#") != std::string::npos)
        return "the discovery prefix must not be empty or hold + or #";
    settings.discoveryPrefix = base;
    return {};
}

std::string DiscoveryTopic(const MqttSettings& settings)
{
    return settings.discoveryPrefix + "/tag/" + settings.readerId + "/config";
}

std::string DiscoveryStatusTopic(const MqttSettings& settings)
{
    return settings.discoveryPrefix + "/status";
}
