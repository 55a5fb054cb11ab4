#include "feed/MqttSettings.h"

#include "text/ShownText.h"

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

// What a settings line must not hold, in words; empty when it is clean: a
// NUL, another control character (a tab is blank space), a byte-order mark.
std::string ControlIn(const std::string& line, bool firstLine)
{
    if (firstLine && line.rfind("\xEF\xBB\xBF", 0) == 0)
        return "a byte-order mark: save the file as plain UTF-8";
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return "a NUL byte";
        if ((byte < 0x20 && c != '\t') || byte == 0x7F)
            return "a control character";
    }
    return {};
}

bool Loopback(const std::string& host)
{
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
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
        if (const std::string problem = ControlIn(line, number == 1); !problem.empty())
            return where
                   + (eq == std::string::npos ? "the line"
                                              : "the field '" + Trim(line.substr(0, eq)) + "'")
                   + " holds " + problem;
        if (eq == std::string::npos)
            return where + "not KEY = VALUE";
        const std::string key = Trim(line.substr(0, eq));
        const std::string value = Trim(line.substr(eq + 1));
        if (key == "insecure" || key == "allow-plaintext-password") {
            if (value != "true" && value != "false")
                return where + key + " is true or false";
            (key == "insecure" ? settings.insecure : settings.allowPlaintextPassword) =
                value == "true";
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

std::string CheckMqttSecurity(const MqttSettings& settings)
{
    const bool tlsFiles = !settings.cafile.empty() || !settings.capath.empty()
                          || !settings.certfile.empty() || !settings.keyfile.empty();
    if (!settings.tls && tlsFiles)
        return "the settings name TLS files but the URL is mqtt://, which sends everything "
               "in clear: use mqtts://";
    if (settings.insecure)
        return "insecure = true accepts any certificate, so anyone between here and the broker "
               "can read the password: give the broker's CA with cafile, and the name its "
               "certificate holds in the URL";
    if (!settings.tls && !settings.password.empty() && !Loopback(settings.host)
        && !settings.allowPlaintextPassword)
        return "the password would go in clear to " + settings.host
               + ": use mqtts://, or allow-plaintext-password = true for a lab broker";
    return {};
}

std::string SetMqttTopics(const std::string& prefix, const std::string& readerId,
                          MqttSettings& settings)
{
    const auto wildcard = [](const std::string& s) {
        return s.find_first_of("+#") != std::string::npos;
    };
    // A control or format character would show as something else in a
    // broker's log or a subscriber's terminal.
    const auto hidden = [](const std::string& s) { return EscapeControls(s) != s; };
    if (prefix.empty() || wildcard(prefix))
        return "the topic prefix must not be empty or hold + or #";
    if (hidden(prefix))
        return "the topic prefix holds a control or format character";
    if (prefix[0] == '$')
        return "the topic prefix must not start with $ (the broker's own topics)";
    if (readerId.empty() || wildcard(readerId) || readerId.find('/') != std::string::npos)
        return "the reader id must not be empty or hold /, + or #";
    if (hidden(readerId))
        return "the reader id holds a control or format character";
    std::string base = prefix;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    base += "/" + readerId;
    settings.eventTopic = base + "/event";
    settings.statusTopic = base + "/status";
    settings.scanTopic = base + "/scan";
    settings.commandTopic = base + "/cmd";
    settings.replyTopic = base + "/reply";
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
