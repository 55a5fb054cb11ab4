#include "cli/MqttPublisher.h"

#include <mosquitto.h>

#include <chrono>

namespace {

constexpr int KeepAliveSeconds = 30;
constexpr int QoS = 1;
constexpr char Offline[] = "offline";

// libmosquitto wants its one-time set-up before the first client.
struct LibraryUse {
    LibraryUse() { mosquitto_lib_init(); }
    ~LibraryUse() { mosquitto_lib_cleanup(); }
};

const char* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

MqttPublisher::MqttPublisher(std::size_t queueLimit, std::function<void(const std::string&)> trace)
    : limit_(queueLimit), trace_(std::move(trace))
{
}

MqttPublisher::~MqttPublisher()
{
    if (client_) {
        if (loopStarted_) {
            mosquitto_disconnect(client_);
            mosquitto_loop_stop(client_, true);
        }
        mosquitto_destroy(client_);
    }
}

std::string MqttPublisher::OnlineStatus(std::uint64_t dropped)
{
    if (dropped == 0)
        return "online";
    return "online, " + std::to_string(dropped) + (dropped == 1 ? " event" : " events")
           + " dropped";
}

bool MqttPublisher::Start(const MqttSettings& settings, std::string& why)
{
    static LibraryUse library;
    settings_ = settings;
    client_ = mosquitto_new(settings.clientId.c_str(), true, this);
    if (!client_) {
        why = "the MQTT client could not be made";
        return false;
    }
    mosquitto_connect_callback_set(client_, &MqttPublisher::OnConnect);
    mosquitto_disconnect_callback_set(client_, &MqttPublisher::OnDisconnect);
    mosquitto_publish_callback_set(client_, &MqttPublisher::OnPublish);
    mosquitto_reconnect_delay_set(client_, 1, 10, true);
    int rc = mosquitto_will_set(client_, settings.statusTopic.c_str(),
                                static_cast<int>(sizeof Offline - 1), Offline, QoS, true);
    if (rc == MOSQ_ERR_SUCCESS && !settings.username.empty())
        rc = mosquitto_username_pw_set(client_, settings.username.c_str(),
                                       OrNull(settings.password));
    if (rc == MOSQ_ERR_SUCCESS && settings.tls) {
        rc = mosquitto_tls_set(client_, OrNull(settings.cafile), OrNull(settings.capath),
                               OrNull(settings.certfile), OrNull(settings.keyfile), nullptr);
        if (rc == MOSQ_ERR_SUCCESS && settings.insecure)
            rc = mosquitto_tls_insecure_set(client_, true);
    }
    if (rc != MOSQ_ERR_SUCCESS) {
        why = mosquitto_strerror(rc);
        return false;
    }
    // A broker that is not there yet is no failure: the loop keeps trying.
    rc = mosquitto_connect_async(client_, settings.host.c_str(), settings.port, KeepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_ERRNO) {
        why = mosquitto_strerror(rc);
        return false;
    }
    if (mosquitto_loop_start(client_) != MOSQ_ERR_SUCCESS) {
        why = "the MQTT client's thread did not start";
        return false;
    }
    loopStarted_ = true;
    return true;
}

void MqttPublisher::Publish(const std::string& payload)
{
    std::lock_guard lock(mutex_);
    queue_.push_back(payload);
    // The one in flight stays: the library holds it and will send it again.
    while (queue_.size() > limit_) {
        const auto oldest = inFlight_ >= 0 ? queue_.begin() + 1 : queue_.begin();
        queue_.erase(oldest);
        ++dropped_;
        statusWanted_ = true;
    }
    PumpLocked();
}

void MqttPublisher::PumpLocked()
{
    if (!connected_)
        return;
    SendStatusLocked();
    if (inFlight_ >= 0 || queue_.empty())
        return;
    int mid = -1;
    const std::string& next = queue_.front();
    if (mosquitto_publish(client_, &mid, settings_.eventTopic.c_str(),
                          static_cast<int>(next.size()), next.data(), QoS, false)
        == MOSQ_ERR_SUCCESS) {
        inFlight_ = mid;
        Trace("-> event, message " + std::to_string(mid) + ", " + std::to_string(queue_.size() - 1)
              + " queued behind it");
    }
}

void MqttPublisher::Trace(const std::string& line)
{
    if (trace_)
        trace_(line);
}

void MqttPublisher::SendStatusLocked()
{
    // One status in flight at a time: one the library sends again after a
    // reconnect is acknowledged before a newer one goes, so the newest is
    // the one the broker keeps, and every drop is counted once.
    if (!connected_ || !statusWanted_ || statusMid_ >= 0)
        return;
    const std::string status = OnlineStatus(dropped_);
    if (mosquitto_publish(client_, &statusMid_, settings_.statusTopic.c_str(),
                          static_cast<int>(status.size()), status.data(), QoS, true)
        == MOSQ_ERR_SUCCESS) {
        dropped_ = 0;
        statusWanted_ = false;
    } else {
        statusMid_ = -1;
    }
}

bool MqttPublisher::Connected()
{
    std::lock_guard lock(mutex_);
    return connected_;
}

void MqttPublisher::OnConnect(mosquitto*, void* self, int rc)
{
    auto* publisher = static_cast<MqttPublisher*>(self);
    if (rc != 0)
        return;
    std::lock_guard lock(publisher->mutex_);
    publisher->connected_ = true;
    publisher->Trace("connected to " + publisher->settings_.host + ":"
                     + std::to_string(publisher->settings_.port));
    publisher->statusWanted_ = true;
    publisher->PumpLocked();
}

void MqttPublisher::OnDisconnect(mosquitto*, void* self, int)
{
    auto* publisher = static_cast<MqttPublisher*>(self);
    std::lock_guard lock(publisher->mutex_);
    publisher->connected_ = false;
    publisher->Trace("disconnected; events wait in the queue");
}

void MqttPublisher::OnPublish(mosquitto*, void* self, int mid)
{
    auto* publisher = static_cast<MqttPublisher*>(self);
    std::lock_guard lock(publisher->mutex_);
    if (mid == publisher->offlineMid_) {
        publisher->offlineMid_ = -1;
        publisher->drained_.notify_all();
        return;
    }
    if (mid == publisher->statusMid_) {
        publisher->statusMid_ = -1;
        publisher->SendStatusLocked();
        return;
    }
    if (mid != publisher->inFlight_)
        return;
    publisher->Trace("<- event acknowledged, message " + std::to_string(mid));
    publisher->inFlight_ = -1;
    publisher->queue_.pop_front();
    publisher->PumpLocked();
    if (publisher->queue_.empty())
        publisher->drained_.notify_all();
}

void MqttPublisher::Stop(int timeoutMs)
{
    if (!loopStarted_)
        return;
    {
        std::unique_lock lock(mutex_);
        drained_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return queue_.empty(); });
        if (connected_
            && mosquitto_publish(client_, &offlineMid_, settings_.statusTopic.c_str(),
                                 static_cast<int>(sizeof Offline - 1), Offline, QoS, true)
                   == MOSQ_ERR_SUCCESS)
            // Acknowledged before the disconnect, so it is the broker's.
            drained_.wait_for(lock, std::chrono::seconds(2), [this] { return offlineMid_ < 0; });
    }
    mosquitto_disconnect(client_);
    mosquitto_loop_stop(client_, false);
    loopStarted_ = false;
}
