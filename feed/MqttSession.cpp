#include "feed/MqttSession.h"

#include "text/JsonLine.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int KeepAliveSeconds = 30;
constexpr int QoS = 1;
// The largest packet the broker may send: Home Assistant's birth message and
// a CONNACK or PUBACK with their properties are far below it.
constexpr std::uint32_t MaxIncomingPacket = 64 * 1024;
// How an enter event's JSON begins (its first member is the event).
constexpr char EnterPrefix[] = R"({"event":"enter")";

// libmosquitto wants its one-time set-up before the first client.
struct LibraryUse {
    LibraryUse() { mosquitto_lib_init(); }
    ~LibraryUse() { mosquitto_lib_cleanup(); }
};

const char* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// Why a call of the library failed, in words.
std::string Reason(int rc)
{
    if (rc == MOSQ_ERR_ERRNO)
        return std::strerror(errno);
    if (rc == MOSQ_ERR_EAI)
        return "the name does not resolve";
    return mosquitto_strerror(rc);
}

// A CONNACK refusal that retrying cannot mend.
bool LoginRefused(int protocol, int code)
{
    if (protocol == 5)
        return code == MQTT_RC_BAD_USERNAME_OR_PASSWORD || code == MQTT_RC_NOT_AUTHORIZED
               || code == MQTT_RC_BANNED || code == MQTT_RC_BAD_AUTHENTICATION_METHOD;
    return code == CONNACK_REFUSED_BAD_USERNAME_PASSWORD || code == CONNACK_REFUSED_NOT_AUTHORIZED;
}

bool OldProtocolOnly(int protocol, int code)
{
    return protocol == 5
           && (code == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION
               || code == CONNACK_REFUSED_PROTOCOL_VERSION);
}

std::string ConnackText(int protocol, int code)
{
    const char* text =
        protocol == 5 ? mosquitto_reason_string(code) : mosquitto_connack_string(code);
    return std::string(text) + " (CONNACK code " + std::to_string(code) + ")";
}

} // namespace

MqttSession::MqttSession(MqttSettings settings, EventSpool& spool, Say say, Say trace)
    : settings_(std::move(settings)), spool_(spool), say_(std::move(say)), trace_(std::move(trace))
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = ends[0];
        wakeWrite_ = ends[1];
    }
    requestSignal_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

MqttSession::~MqttSession()
{
    if (thread_.joinable())
        Stop(0, {});
    if (wakeRead_ >= 0) {
        ::close(wakeRead_);
        ::close(wakeWrite_);
    }
    if (requestSignal_ >= 0)
        ::close(requestSignal_);
}

std::string MqttSession::StatusJson(const Health& health, std::int64_t spooled,
                                    std::uint64_t dropped)
{
    JsonLine json;
    json.Add("state", health.state).Add("board", health.board);
    if (health.since.empty())
        json.AddRaw("since", "null");
    else
        json.Add("since", health.since);
    return json.Add("spooled", spooled)
        .Add("dropped", static_cast<std::int64_t>(dropped))
        .Add("version", health.version)
        .Text();
}

std::string MqttSession::DiscoveryJson(const MqttSettings& settings, const Health& health)
{
    const std::string device =
        JsonLine()
            .AddRaw("identifiers", JsonStringArray({"orvanta-" + settings.readerId}))
            .Add("name", "Orvanta reader " + settings.readerId)
            .Add("model", "Orvanta RFID reader board")
            .Add("manufacturer", "Orvanta")
            .Add("sw_version", health.version)
            .Text();
    return JsonLine()
        .Add("topic", settings.scanTopic)
        .Add("value_template", "{{ value_json.uid }}")
        .AddRaw("device", device)
        .Text();
}

void MqttSession::Start(const Health& health)
{
    static LibraryUse library;
    {
        std::lock_guard lock(mutex_);
        health_ = health;
    }
    thread_ = std::thread([this] { Run(); });
}

int MqttSession::Append(const std::function<std::string(std::int64_t id)>& payloadFor,
                        std::int64_t& id)
{
    int result;
    {
        std::lock_guard lock(mutex_);
        result = spool_.Append(payloadFor, id);
        if (spool_.Dropped() != droppedShown_)
            statusDue_ = true;
    }
    Wake();
    return result;
}

void MqttSession::SetHealth(const Health& health)
{
    {
        std::lock_guard lock(mutex_);
        health_ = health;
        statusDue_ = true;
    }
    Wake();
}

std::optional<std::string> MqttSession::TakeRequest()
{
    std::lock_guard lock(mutex_);
    if (requests_.empty()) {
        // Read under the lock that guards the queue: the signal goes quiet
        // exactly when the last request has been taken.
        std::uint64_t count = 0;
        if (requestSignal_ >= 0) [[maybe_unused]]
            const ssize_t emptied = ::read(requestSignal_, &count, sizeof count);
        return std::nullopt;
    }
    std::string request = std::move(requests_.front());
    requests_.pop_front();
    return request;
}

void MqttSession::Reply(const std::string& json)
{
    {
        std::lock_guard lock(mutex_);
        if (replies_.size() >= RequestQueueLimit)
            replies_.pop_front();
        replies_.push_back(json);
    }
    Wake();
}

bool MqttSession::Refused()
{
    std::lock_guard lock(mutex_);
    return refused_;
}

std::int64_t MqttSession::Waiting()
{
    std::lock_guard lock(mutex_);
    return spool_.Waiting();
}

bool MqttSession::Connected()
{
    std::lock_guard lock(mutex_);
    return connected_;
}

std::int64_t MqttSession::Stop(int drainMs, const std::string& now)
{
    if (thread_.joinable()) {
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::milliseconds(drainMs),
                              [this] { return spool_.Waiting() == 0 || refused_; });
            stopping_ = true;
            stopTime_ = now;
        }
        Wake();
        changed_.notify_all();
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    return spool_.Waiting();
}

void MqttSession::Wake()
{
    const char byte = 1;
    if (wakeWrite_ >= 0) [[maybe_unused]]
        const ssize_t written = ::write(wakeWrite_, &byte, 1);
}

void MqttSession::SayOnce(const std::string& line)
{
    // A failure that repeats on every try is said once, until another comes.
    if (line == lastSaid_)
        return;
    lastSaid_ = line;
    if (say_)
        say_(line);
}

void MqttSession::Trace(const std::string& line)
{
    if (trace_)
        trace_(line);
}

bool MqttSession::WaitBeforeRetry(std::chrono::seconds wait)
{
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, wait, [this] { return stopping_; });
}

void MqttSession::Run()
{
    auto wait = std::chrono::seconds(1);
    for (;;) {
        const Ended ended = Connection();
        std::unique_lock lock(mutex_);
        connected_ = false;
        inFlight_.clear();
        if (ended == Ended::Refused)
            refused_ = true;
        if (ended != Ended::Lost || stopping_) {
            changed_.notify_all();
            return;
        }
        if (connack_ == 0)
            wait = std::chrono::seconds(1); // it was up: start the backoff again
        lock.unlock();
        if (!WaitBeforeRetry(wait))
            return;
        wait = std::min<std::chrono::seconds>(wait * 2, LongestWait);
    }
}

mosquitto* MqttSession::NewClient()
{
    mosquitto* client = mosquitto_new(settings_.clientId.c_str(), true, this);
    if (!client)
        return nullptr;
    mosquitto_int_option(client, MOSQ_OPT_PROTOCOL_VERSION,
                         protocol_ == 5 ? MQTT_PROTOCOL_V5 : MQTT_PROTOCOL_V311);
    mosquitto_connect_v5_callback_set(client, &MqttSession::OnConnect);
    mosquitto_publish_v5_callback_set(client, &MqttSession::OnPublish);
    mosquitto_message_v5_callback_set(client, &MqttSession::OnMessage);
    std::string will;
    {
        // The spool's counts change under the poll's appends.
        std::lock_guard lock(mutex_);
        Health offline = health_;
        offline.state = "offline";
        offline.since.clear();
        will = StatusJson(offline, spool_.Waiting(), spool_.Dropped());
    }
    int rc = mosquitto_will_set(client, settings_.statusTopic.c_str(),
                                static_cast<int>(will.size()), will.data(), QoS, true);
    if (rc == MOSQ_ERR_SUCCESS && !settings_.username.empty())
        rc = mosquitto_username_pw_set(client, settings_.username.c_str(),
                                       OrNull(settings_.password));
    if (rc == MOSQ_ERR_SUCCESS && settings_.tls) {
        rc = mosquitto_tls_set(client, OrNull(settings_.cafile), OrNull(settings_.capath),
                               OrNull(settings_.certfile), OrNull(settings_.keyfile), nullptr);
        if (rc == MOSQ_ERR_SUCCESS && settings_.insecure)
            rc = mosquitto_tls_insecure_set(client, true);
    }
    if (rc != MOSQ_ERR_SUCCESS) {
        SayOnce("the MQTT client cannot be set up: " + Reason(rc));
        mosquitto_destroy(client);
        return nullptr;
    }
    return client;
}

MqttSession::Ended MqttSession::Connection()
{
    const std::string broker = settings_.host + ":" + std::to_string(settings_.port);
    mosquitto* client = NewClient();
    if (!client)
        return Ended::Refused;
    {
        std::lock_guard lock(mutex_);
        connack_ = -1;
        refusal_.clear();
        offerAgain_ = false;
        lastSent_ = 0;
        statusMid_ = offlineMid_ = -1;
    }
    Ended ended = Ended::Lost;
    // MQTT 5 lets the client bound what the broker may send it: no packet
    // above MaxIncomingPacket, and few unacknowledged QoS 1/2 messages at a
    // time, so messages nobody asked for cannot pile up here.
    mosquitto_property* limits = nullptr;
    if (protocol_ == 5) {
        mosquitto_property_add_int32(&limits, MQTT_PROP_MAXIMUM_PACKET_SIZE, MaxIncomingPacket);
        mosquitto_property_add_int16(&limits, MQTT_PROP_RECEIVE_MAXIMUM, Window);
    }
    int rc = mosquitto_connect_bind_v5(client, settings_.host.c_str(), settings_.port,
                                       KeepAliveSeconds, nullptr, limits);
    mosquitto_property_free_all(&limits);
    if (rc != MOSQ_ERR_SUCCESS) {
        SayOnce("MQTT: no connection to " + broker + ": " + Reason(rc) + "; trying again.");
        mosquitto_destroy(client);
        return Ended::Lost;
    }
    Trace("connecting to " + broker + " (MQTT " + (protocol_ == 5 ? "5" : "3.1.1") + ")");
    const auto tried = std::chrono::steady_clock::now();
    bool stopSent = false;
    std::chrono::steady_clock::time_point stopDeadline;
    for (;;) {
        pollfd watched[2] = {{mosquitto_socket(client), POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        if (mosquitto_want_write(client))
            watched[0].events |= POLLOUT;
        ::poll(watched, 2, 1000);
        char drain[64];
        while (::read(wakeRead_, drain, sizeof drain) > 0) {
        }
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR))
            rc = mosquitto_loop_read(client, 1);
        if (rc == MOSQ_ERR_SUCCESS && mosquitto_want_write(client))
            rc = mosquitto_loop_write(client, 1);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = mosquitto_loop_misc(client);
        std::unique_lock lock(mutex_);
        // A refusing broker may close the connection with its CONNACK: the
        // refusal is the reason, not the closed connection.
        if (rc != MOSQ_ERR_SUCCESS && connack_ <= 0) {
            SayOnce("MQTT: the connection to " + broker + " ended: " + Reason(rc)
                    + "; reconnecting.");
            break;
        }
        if (!refusal_.empty()) {
            // The connection stays: the refused event, the oldest, is offered
            // again on it after a wait that grows as between failed tries.
            if (!refusedBefore_)
                SayOnce("MQTT: " + refusal_ + "; it stays in the spool and is offered again.");
            refusedBefore_ = true;
            refusal_.clear();
            if (!offerAgain_) {
                offerAgain_ = true;
                offerAgainAt_ = std::chrono::steady_clock::now() + refusedWait_;
                refusedWait_ = std::min<std::chrono::seconds>(refusedWait_ * 2, LongestWait);
            }
        }
        if (connack_ < 0) {
            if (stopping_)
                break;
            if (std::chrono::steady_clock::now() - tried > AnswerTimeout) {
                SayOnce("MQTT: " + broker
                        + " accepted the connection but never answered it; "
                          "trying again.");
                break;
            }
            continue;
        }
        if (connack_ != 0) {
            if (OldProtocolOnly(protocol_, connack_)) {
                protocol_ = 4;
                break;
            }
            const bool final = LoginRefused(protocol_, connack_);
            SayOnce("MQTT: " + broker
                    + " refused the connection: " + ConnackText(protocol_, connack_)
                    + (final ? "; check the user name and password, and the broker's ACL."
                             : "; trying again."));
            ended = final ? Ended::Refused : Ended::Lost;
            break;
        }
        if (!connected_) {
            connected_ = true;
            statusDue_ = true;
            if (!settings_.discoveryPrefix.empty()) {
                discoveryDue_ = true;
                // Home Assistant's birth message asks for the discovery again.
                mosquitto_subscribe(client, nullptr, DiscoveryStatusTopic(settings_).c_str(), QoS);
            }
            if (settings_.acceptCommands)
                mosquitto_subscribe(client, nullptr, settings_.commandTopic.c_str(), QoS);
            if (!lastSaid_.empty())
                SayOnce("MQTT: connected to " + broker + ".");
            lastSaid_.clear();
            Trace("connected to " + broker);
        }
        if (stopping_ && !stopSent) {
            // The last word: offline, acknowledged before the disconnect so it
            // is the one the broker keeps.
            Health offline = health_;
            offline.state = "offline";
            offline.since = stopTime_;
            const std::string status = StatusJson(offline, spool_.Waiting(), spool_.Dropped());
            if (mosquitto_publish(client, &offlineMid_, settings_.statusTopic.c_str(),
                                  static_cast<int>(status.size()), status.data(), QoS, true)
                != MOSQ_ERR_SUCCESS)
                break;
            stopSent = true;
            stopDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            continue;
        }
        if (stopSent) {
            if (offlineMid_ < 0 || std::chrono::steady_clock::now() > stopDeadline)
                break;
            continue;
        }
        if (requestsDropped_) {
            requestsDropped_ = false;
            SayOnce("MQTT: requests came faster than they could be carried out; the newest "
                    "were let go unanswered.");
        }
        PumpLocked(client);
        changed_.notify_all();
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_ && ended == Ended::Lost)
            ended = Ended::Stopped;
    }
    mosquitto_disconnect(client);
    mosquitto_destroy(client);
    return ended;
}

void MqttSession::PumpLocked(mosquitto* client)
{
    if (statusDue_ && statusMid_ < 0) {
        const std::string status = StatusJson(health_, spool_.Waiting(), spool_.Dropped());
        if (mosquitto_publish(client, &statusMid_, settings_.statusTopic.c_str(),
                              static_cast<int>(status.size()), status.data(), QoS, true)
            == MOSQ_ERR_SUCCESS) {
            statusDue_ = false;
            droppedShown_ = spool_.Dropped();
        } else {
            statusMid_ = -1;
        }
    }
    if (discoveryDue_) {
        const std::string config = DiscoveryJson(settings_, health_);
        if (mosquitto_publish(client, nullptr, DiscoveryTopic(settings_).c_str(),
                              static_cast<int>(config.size()), config.data(), QoS, true)
            == MOSQ_ERR_SUCCESS)
            discoveryDue_ = false;
    }
    while (!replies_.empty()) {
        const std::string& reply = replies_.front();
        if (mosquitto_publish(client, nullptr, settings_.replyTopic.c_str(),
                              static_cast<int>(reply.size()), reply.data(), QoS, false)
            != MOSQ_ERR_SUCCESS)
            break;
        Trace("-> reply " + reply);
        replies_.pop_front();
    }
    if (offerAgain_) {
        // Once the wait is over and every answer is in, from the oldest again.
        if (std::chrono::steady_clock::now() < offerAgainAt_ || !inFlight_.empty())
            return;
        offerAgain_ = false;
        lastSent_ = 0;
    }
    const int room = Window - static_cast<int>(inFlight_.size());
    if (room <= 0)
        return;
    for (const EventSpool::Event& event : spool_.Oldest(room, lastSent_)) {
        int mid = -1;
        if (mosquitto_publish(client, &mid, settings_.eventTopic.c_str(),
                              static_cast<int>(event.payload.size()), event.payload.data(), QoS,
                              false)
            != MOSQ_ERR_SUCCESS)
            return;
        inFlight_[mid] = event.id;
        lastSent_ = event.id;
        // A scan for Home Assistant: one per card entering, never for leaving.
        if (!settings_.discoveryPrefix.empty() && event.payload.rfind(EnterPrefix, 0) == 0)
            mosquitto_publish(client, nullptr, settings_.scanTopic.c_str(),
                              static_cast<int>(event.payload.size()), event.payload.data(), QoS,
                              false);
        Trace("-> event " + std::to_string(event.id) + ", message " + std::to_string(mid));
    }
}

void MqttSession::OnConnect(mosquitto*, void* self, int rc, int, const mqtt5__property*)
{
    auto* session = static_cast<MqttSession*>(self);
    std::lock_guard lock(session->mutex_);
    session->connack_ = rc;
}

void MqttSession::OnPublish(mosquitto*, void* self, int mid, int reason, const mqtt5__property*)
{
    auto* session = static_cast<MqttSession*>(self);
    std::lock_guard lock(session->mutex_);
    if (mid == session->statusMid_ || mid == session->offlineMid_) {
        (mid == session->statusMid_ ? session->statusMid_ : session->offlineMid_) = -1;
        return;
    }
    const auto found = session->inFlight_.find(mid);
    if (found == session->inFlight_.end())
        return;
    const std::int64_t id = found->second;
    session->inFlight_.erase(found);
    // 0x10 (no matching subscribers) is an acknowledgement: the broker has it.
    if (reason >= 0x80) {
        session->NoteRefused(id, reason);
        return;
    }
    session->Trace("<- event acknowledged, id " + std::to_string(id));
    session->NoteTaken(id);
    if (const int result = session->spool_.Remove(id); result != SpoolOk)
        session->SayOnce("the spool: " + session->spool_.Problem());
    session->changed_.notify_all();
}

// The first refusal of the connection names the oldest event it holds back
// (more may come in the same read): the same words every time.
void MqttSession::NoteRefused(std::int64_t id, int reason)
{
    if (!refusal_.empty())
        return;
    refusal_ = "the broker refused event " + std::to_string(id) + ": "
               + mosquitto_reason_string(reason) + " (reason code " + std::to_string(reason) + ")";
}

// A refusal is over when the event it held back is taken.
void MqttSession::NoteTaken(std::int64_t id)
{
    if (!refusedBefore_)
        return;
    const std::vector<EventSpool::Event> oldest = spool_.Oldest(1, 0);
    if (oldest.empty() || oldest.front().id != id)
        return;
    refusedBefore_ = false;
    refusedWait_ = std::chrono::seconds(1);
    lastSaid_.clear();
    SayOnce("MQTT: the broker takes the events again, from event " + std::to_string(id) + " on.");
}

void MqttSession::OnMessage(mosquitto*, void* self, const mosquitto_message* message,
                            const mqtt5__property*)
{
    // The subscriptions are Home Assistant's status and, with
    // acceptCommands, the command topic; anything else a broker sends is let
    // go at once (the library frees it after this call). A retained message
    // was waiting on the broker from before this connection: no request.
    auto* session = static_cast<MqttSession*>(self);
    if (!message || !message->topic || message->retain)
        return;
    const std::string online = "online";
    std::lock_guard lock(session->mutex_);
    if (session->settings_.acceptCommands && session->settings_.commandTopic == message->topic) {
        if (session->requests_.size() >= RequestQueueLimit) {
            session->requestsDropped_ = true;
            return;
        }
        const auto* payload = static_cast<const char*>(message->payload);
        const std::size_t kept =
            std::min(static_cast<std::size_t>(std::max(0, message->payloadlen)), RequestBytesKept);
        session->requests_.emplace_back(payload ? std::string(payload, kept) : std::string());
        const std::uint64_t one = 1;
        // The counter cannot fill up: it is emptied once the queue is.
        if (session->requestSignal_ >= 0) [[maybe_unused]]
            const ssize_t written = ::write(session->requestSignal_, &one, sizeof one);
        return;
    }
    if (session->settings_.discoveryPrefix.empty()
        || DiscoveryStatusTopic(session->settings_) != message->topic
        || message->payloadlen != static_cast<int>(online.size())
        || std::memcmp(message->payload, online.data(), online.size()) != 0)
        return;
    session->discoveryDue_ = true;
}
