// A real mosquitto broker for the MQTT tests, on a free loopback port, with
// its own configuration and data in a private folder; and a subscriber
// through libmosquitto that keeps every message it receives.
#pragma once

#include "tests/support/ChildProcess.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <vector>

struct mosquitto;

class MosquittoBroker {
public:
    ~MosquittoBroker();
    // The broker's program; empty when mosquitto is not installed.
    static std::string ProgramPath();
    // A loopback port the kernel handed out and that is free again.
    static int FreePort();
    // The access lines of the configuration ("allow_anonymous true" unless
    // set before the start).
    void SetAccess(const std::string& lines) { access_ = lines; }
    // Starts the broker in folder on a port nothing listens on; true once it
    // accepts connections.
    bool Start(const std::string& folder);
    // The same on the given port.
    bool StartOn(const std::string& folder, int port);
    // SIGTERM and the wait for its end (it saves its sessions then).
    void Stop();
    // Again on the same port.
    bool Restart();
    int Port() const { return port_; }

private:
    bool Spawn();
    std::string folder_;
    std::string access_ = "allow_anonymous true\n";
    int port_ = 0;
    ChildProcess broker_;
};

struct ReceivedMessage {
    std::string topic;
    std::string payload;
    bool retained = false;
};

class MqttSubscriber {
public:
    ~MqttSubscriber();
    // Connects as clientId with a session the broker keeps across its
    // restarts (clean session off, QoS 1), subscribes to filter, and waits
    // for the subscription. Reconnects by itself while the broker is away.
    bool Start(int port, const std::string& clientId, const std::string& filter);
    // Waits (generously) until the messages received satisfy done.
    bool WaitFor(const std::function<bool(const std::vector<ReceivedMessage>&)>& done,
                 int timeoutMs = 60000);
    std::vector<ReceivedMessage> Messages();

private:
    static void OnConnect(mosquitto*, void* self, int rc);
    static void OnSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
    static void OnMessage(mosquitto*, void* self, const struct mosquitto_message* message);

    mosquitto* client_ = nullptr;
    std::string filter_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedMessage> messages_;
    bool subscribed_ = false;
};
