// Card events to an MQTT broker through libmosquitto.
//
// Each event goes to the event topic with QoS 1, one at a time and in
// order: the next is handed to the library only once the broker has
// acknowledged the one before, so a broken connection loses none and a
// reconnect sends none twice (the library sends the unacknowledged one
// again). While the broker is away the events wait in a bounded queue;
// beyond its limit the oldest are dropped, and the next status message
// counts them. The status topic holds a retained "online" while connected
// and "offline" otherwise, the offline one being the connection's last
// will. The library's own thread reconnects with a backoff from 1 s to 10 s.
#pragma once

#include "cli/MqttSettings.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

struct mosquitto;

class MqttPublisher {
public:
    static constexpr std::size_t DefaultQueueLimit = 10000;

    // trace: where the lines of --trace go (connections, each event handed
    // on and acknowledged), from the client's thread; may be empty.
    explicit MqttPublisher(std::size_t queueLimit = DefaultQueueLimit,
                           std::function<void(const std::string&)> trace = {});
    ~MqttPublisher();
    MqttPublisher(const MqttPublisher&) = delete;
    MqttPublisher& operator=(const MqttPublisher&) = delete;

    // Starts connecting (in the background); false with the reason when the
    // settings cannot be used at all (a TLS file that does not load).
    bool Start(const MqttSettings& settings, std::string& why);
    // Queues one event's JSON.
    void Publish(const std::string& payload);
    // Waits up to timeoutMs for the queue to be sent, then publishes the
    // retained "offline" and disconnects. The events still queued are lost.
    void Stop(int timeoutMs);

    // Whether the broker is connected as far as the client knows.
    bool Connected();

    // "online", or "online, N events dropped" after a full queue.
    static std::string OnlineStatus(std::uint64_t dropped);

private:
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnDisconnect(mosquitto*, void* self, int rc);
    static void OnPublish(mosquitto*, void* self, int mid);
    // Hands the next event to the library when it may; under mutex_.
    void PumpLocked();
    // Publishes the online status (with the drops since the last one) when
    // one is wanted and none is in flight; under mutex_.
    void SendStatusLocked();
    void Trace(const std::string& line);

    std::size_t limit_;
    std::function<void(const std::string&)> trace_;
    MqttSettings settings_;
    mosquitto* client_ = nullptr;
    bool loopStarted_ = false;
    std::mutex mutex_;
    std::condition_variable drained_;
    std::deque<std::string> queue_; // the front one is in flight when inFlight_ >= 0
    int inFlight_ = -1;             // its message id
    bool connected_ = false;
    std::uint64_t dropped_ = 0; // since the last status message
    int offlineMid_ = -1;       // the closing status, until acknowledged
    int statusMid_ = -1;        // an online status, until acknowledged
    bool statusWanted_ = false; // a (re)connect or a drop since the last one
};
