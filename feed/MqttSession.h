// The connection to the broker that sends a spool's events, on a thread of
// its own with its own loop over the library's socket (libmosquitto's
// read, write and housekeeping calls, never its thread or its asynchronous
// connect, whose client stays in its first state after a failed try).
//
// - An event is in the spool before it is handed to the library, and leaves
//   the spool only when the broker has acknowledged it (QoS 1 PUBACK; with
//   an MQTT 5 broker, a reason code of 0x80 and above is a refusal, not an
//   acknowledgement). After a new connection every unacknowledged event is
//   sent again from the oldest on, so a back end may see one twice (the
//   same id) but never misses one.
// - A refused event stays in the spool, the oldest, and is offered again on
//   the same connection, the waits between growing as they do between
//   failed tries; the refusal is said once, and then that the broker takes
//   the events again.
// - Every try gets a fresh client. A broker that is not there, a name that
//   does not resolve, a connection that ends (closed, cut, a malformed
//   packet, a missed keep-alive), a broker that accepts and never answers
//   the CONNECT: each is said once with its reason, and tried again after a
//   wait that doubles from 1 s up to 10 s. A refused login (CONNACK bad user
//   name or password, not authorised) ends the session: retrying it would
//   only fill the broker's log.
// - The retained status topic holds the status JSON, with "offline" as the
//   connection's last will.
// - With acceptCommands the session subscribes to the command topic and
//   keeps each request that arrives live (never one the broker kept
//   retained from before) until the poll takes it; the answers go to the
//   reply topic with QoS 1. The network side only queues: the requests are
//   carried out on the poll's thread, between its passes. A descriptor that
//   is readable while a request waits lets the poll's pause end for it.
#pragma once

#include "feed/EventSpool.h"
#include "feed/MqttSettings.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct mosquitto;
struct mosquitto_message;
struct mqtt5__property;

class MqttSession {
public:
    using Say = std::function<void(const std::string&)>;

    // What the status JSON tells besides the spool's counts.
    struct Health {
        std::string state = "online"; // "online", "no-board" (never "offline": that is the will's)
        std::string board;            // the board's identity
        std::string since;            // when the state began, ISO 8601 UTC
        std::string version;
    };

    // The session sends the events of spool (which it locks for every use:
    // Append goes through the session). say: each failure and recovery, one
    // line each; trace: every packet's line for --trace (may be empty).
    MqttSession(MqttSettings settings, EventSpool& spool, Say say, Say trace = {});
    ~MqttSession();
    MqttSession(const MqttSession&) = delete;
    MqttSession& operator=(const MqttSession&) = delete;

    void Start(const Health& health);
    // Stores an event (as EventSpool::Append) and wakes the sender.
    int Append(const std::function<std::string(std::int64_t id)>& payloadFor, std::int64_t& id);
    // A new state for the status topic.
    void SetHealth(const Health& health);
    // Waits up to drainMs for the spool to be sent, publishes the retained
    // offline status (since now) and disconnects. Answers the events still
    // waiting (they stay in the spool for the next start).
    std::int64_t Stop(int drainMs, const std::string& now);

    // The oldest request from the command topic not yet taken, if any.
    std::optional<std::string> TakeRequest();
    // Readable while a request waits to be taken (-1 when the descriptor
    // could not be made: the requests then wait for the next look).
    int RequestSignal() const { return requestSignal_; }
    // Publishes an answer on the reply topic (queued while not connected).
    void Reply(const std::string& json);

    // True once the broker refused the login: the session has ended.
    bool Refused();
    bool Connected();
    // The events in the spool not yet acknowledged.
    std::int64_t Waiting();
    // The status JSON for a state (and the spool's counts as they stand).
    static std::string StatusJson(const Health& health, std::int64_t spooled,
                                  std::uint64_t dropped);
    // Home Assistant's tag scanner discovery message: the scan topic, the
    // template that takes the UID from a scan, and the reader as a device.
    static std::string DiscoveryJson(const MqttSettings& settings, const Health& health);

    static constexpr int Window = 10; // events in flight at most
    // Requests waiting to be carried out, answers waiting to be sent, at
    // most: a flood of requests beyond it is let go (and said once).
    static constexpr std::size_t RequestQueueLimit = 32;
    // Of a request only this many bytes are kept: more than any request the
    // reader takes, so a longer one is still refused as too long.
    static constexpr std::size_t RequestBytesKept = 8192;
    static constexpr auto LongestWait = std::chrono::seconds(10);
    static constexpr auto AnswerTimeout = std::chrono::seconds(10);

private:
    enum class Ended { Stopped, Lost, Refused };

    void Run();
    // One connection from the try to its end.
    Ended Connection();
    mosquitto* NewClient();
    // Hands events and a due status to the library; under mutex_.
    void PumpLocked(mosquitto* client);
    void Wake();
    bool WaitBeforeRetry(std::chrono::seconds wait);
    void SayOnce(const std::string& line);
    // An answer to event id: refused with reason (0x80 and above), or taken.
    void NoteRefused(std::int64_t id, int reason);
    void NoteTaken(std::int64_t id);
    void Trace(const std::string& line);

    static void OnConnect(mosquitto*, void* self, int rc, int flags, const mqtt5__property*);
    static void OnPublish(mosquitto*, void* self, int mid, int reason, const mqtt5__property*);
    static void OnMessage(mosquitto*, void* self, const mosquitto_message*, const mqtt5__property*);

    MqttSettings settings_;
    EventSpool& spool_;
    Say say_, trace_;
    std::thread thread_;
    int wakeRead_ = -1, wakeWrite_ = -1;
    int requestSignal_ = -1; // an eventfd: counts while requests_ holds any

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    bool refused_ = false;
    bool connected_ = false;
    int protocol_ = 5;           // 5, or 4 (3.1.1) after a broker refused 5
    int connack_ = -1;           // the broker's answer to this connection's CONNECT
    std::string refusal_;        // a refused publish, said by the loop
    bool refusedBefore_ = false; // since an event was refused, until it is taken
    bool offerAgain_ = false;    // the refused events wait for offerAgainAt_
    std::chrono::steady_clock::time_point offerAgainAt_;
    std::chrono::seconds refusedWait_{1};  // the wait after the next refusal
    std::int64_t lastSent_ = 0;            // the newest event handed on
    std::map<int, std::int64_t> inFlight_; // message id -> event id
    Health health_;
    std::string stopTime_;
    bool statusDue_ = false;
    bool discoveryDue_ = false;
    int statusMid_ = -1;
    int offlineMid_ = -1;
    std::uint64_t droppedShown_ = 0;
    std::string lastSaid_;
    std::deque<std::string> requests_, replies_;
    bool requestsDropped_ = false;
};
